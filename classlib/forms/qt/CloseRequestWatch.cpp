/*
 * Turns a window manager's request to close one of the program's other windows, arriving while a
 * box is up, into rejecting the box and remembering that window. The constructor looks up the two
 * X atoms of such a request and installs itself as a native event filter only when both are found.
 * The filter matches each X client message against them, and the destructor removes it.
 */
#include "classlib/forms/qt/CloseRequestWatch.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <cstdlib>
#include <string_view>

namespace {

xcb_connection_t* XConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

std::uint32_t Atom(xcb_connection_t* connection, std::string_view name) {
  // Asks only for an atom that already exists, so none is created; an unknown name or a failed
  // request gives 0, which leaves the watch off.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data());
  xcb_intern_atom_reply_t* const reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return 0;
  const std::uint32_t atom = reply->atom;
  std::free(reply);  // xcb hands its replies over to be freed
  return atom;
}

}  // namespace

CloseRequestWatch::CloseRequestWatch(QDialog& box) : box_(box) {
  xcb_connection_t* const connection = XConnection();
  if (connection == nullptr) return;
  protocols_ = Atom(connection, "WM_PROTOCOLS");
  deleteWindow_ = Atom(connection, "WM_DELETE_WINDOW");
  if (protocols_ != 0 && deleteWindow_ != 0)
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseRequestWatch::~CloseRequestWatch() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CloseRequestWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                          qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client, as a window manager's close request is, so
  // it is masked off before the type is compared.
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* request = static_cast<const xcb_client_message_event_t*>(message);
  if (request->type != protocols_ || request->data.data32[0] != deleteWindow_) return false;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &box_ && window->isVisible() && window->winId() == request->window) {
      requested_ = window;
      box_.reject();
      return true;
    }
  }
  return false;
}

#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QDialog;

// While a modal box is up, Qt drops a request from the window system to close one of the
// program's other windows, as if it had never come: the program would go on running once the
// box is gone, though it was asked to end. This watch takes such a request instead: it closes
// the box, and the request can be carried out once the box is gone. Where the window system's
// events cannot be watched (Qt's offscreen platform), it watches nothing.
class CloseRequestWatch final : public QAbstractNativeEventFilter {
 public:
  explicit CloseRequestWatch(QDialog& box);
  ~CloseRequestWatch() override;
  CloseRequestWatch(const CloseRequestWatch&) = delete;
  CloseRequestWatch& operator=(const CloseRequestWatch&) = delete;

  // The window the window system asked to close while the box was up, if any.
  QWidget* Requested() const { return requested_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QDialog& box_;
  std::uint32_t protocols_ = 0;  // the X atoms of a window manager's close request
  std::uint32_t deleteWindow_ = 0;
  QPointer<QWidget> requested_;
};

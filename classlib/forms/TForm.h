#pragma once

#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <string_view>

#include "classlib/core/TObject.h"

class QAccessibleInterface;
class TApplication;

// A rectangle in pixels: for a window its outer bounds on the screen, frame included; for a
// control its place in the window's client area.
struct Bounds {
  int left;
  int top;
  int width;
  int height;
};

// A window's caption and outer bounds as designed.
struct FormDesign {
  std::string_view caption;
  Bounds bounds;
};

// A control as designed: its name (what screen readers call it), its place in the window's
// client area, and its first text or caption.
struct ControlDesign {
  std::string_view name;
  Bounds bounds;
  std::string_view text;
};

// A window of the program. Its controls keep their designed places when the window is
// resized; when the client area is smaller than the controls, the window scrolls.
class TForm : public TObject {
 public:
  TForm(TApplication& owner, const FormDesign& design);
  ~TForm() override;

  TApplication& Application() const noexcept { return application_; }

  // Puts a control's widget at its place in the client area under its name. The first control
  // placed gets the focus when the window is first shown.
  void Place(QWidget& control, const ControlDesign& design);

  // Creates the window on the display without showing it.
  void CreateWindowHandle();
  // Shows the window maximised, minimised without activation, or normally at its bounds.
  void Show(int showCommand);
  void Close();
  void SetOnClose(std::function<void()> onClose);

  QWidget& Window() noexcept { return window_; }

 private:
  // The top-level window: a scroll area around a canvas that holds the controls.
  class FormWindow final : public QScrollArea {
   public:
    explicit FormWindow(const Bounds& outerBounds);
    std::function<void()> onClose;

   protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Screen readers are told that the form's window is the program's frame.
    static QAccessibleInterface* AccessibleFrame(const QString& className, QObject* object);

   private:
    void FitFrame();

    Bounds outerBounds_;
    bool frameFitted_ = false;
  };

  TApplication& application_;
  FormWindow window_;
  QWidget canvas_;  // declared after window_: it leaves the window before the window goes
  QWidget* activeControl_ = nullptr;
};

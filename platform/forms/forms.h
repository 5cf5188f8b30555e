#pragma once

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <functional>

#include <QAbstractButton>

using TObject = QObject;
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// The colours the windows name, as a Windows desktop shows them.
namespace clr {
inline constexpr QRgb GradientInactiveCaption = 0xFFD7E4F2;  // 215, 228, 242
inline constexpr QRgb MoneyGreen = 0xFFC0DCC0;               // 192, 220, 192
inline constexpr QRgb White = 0xFFFFFFFF;
inline constexpr QRgb Black = 0xFF000000;
inline constexpr QRgb Blue = 0xFF0000FF;
inline constexpr QRgb Red = 0xFFFF0000;
inline constexpr QRgb Green = 0xFF008000;                    // 0, 128, 0
}

// The font every window and control takes unless it names its own:
// "MS Sans Serif", 11 pixels high (8 points at 96 dpi).
QFont WindowFont();

// The keys and mouse buttons held during a mouse event.
struct TShiftState {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
};

// Makes `window` the active window again once the current events are handled;
// a window that has gone or is hidden by then stays as it is.
void reactivateLater(QWidget *window);

// A window of the program: fixed size, centred when shown, with an optional
// default button (Enter) and cancel button (Esc) and an activation event.
class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Shows the window modally; returns its modal result once it has closed.
    TModalResult ShowModal();
    // Ends a modal showing with mrCancel, or hides the window (ending the
    // program when it is the main window).
    void Close();
    bool Modal() const { return m_modal; }
    TModalResult ModalResult = mrNone;
    // Ends the modal showing with this result.
    void done(int result) override;

    // Title bar buttons, a combination of TBorderIcon; the border is always single.
    void SetBorderIcons(int icons);
    // Fixes the window's size so that its client area has this size.
    void SetClientSize(QWidget *client, int width, int height);
    void SetColor(QRgb color);

    void SetDefaultButton(QAbstractButton *button) { m_default = button; }
    void SetCancelButton(QAbstractButton *button) { m_cancel = button; }

    // Run through the application's guard.
    std::function<void(TObject *)> OnActivate;
    std::function<void(TObject *)> OnCreate;

Q_SIGNALS:
    void closed();
    // A move of the pointer over the window's bare client area, outside every
    // component, or while the window holds the mouse; X and Y are client
    // coordinates. Connecting to it turns on mouse tracking, so that moves are
    // heard without a button held, and keeps the components' moves their own.
    void mouseMoved(TShiftState shift, int x, int y);

protected:
    // Runs OnCreate; the constructor of a derived window calls it last.
    void Created();
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;

private:
    QPointer<QAbstractButton> m_default;
    QPointer<QAbstractButton> m_cancel;
    bool m_modal = false;
    bool m_inActivate = false;
    bool m_centred = false;
    bool m_hearsMoves = false;
};

/*
 * An application-wide event filter lists modal windows as they are shown. It calls OnFirstShown
 * when the list gains its first entry and OnLastHidden when it becomes empty again. Windows leave
 * the list when hidden or destroyed.
 */
#include "platform/forms/modal_watch.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

// Sees every window of the program shown and hidden; a modal window
// destroyed without being hidden counts as hidden.
class TModalWatch::TFilter : public QObject {
public:
    TFilter(std::function<void()> onFirstShown, std::function<void()> onLastHidden)
        : OnFirstShown(std::move(onFirstShown)), OnLastHidden(std::move(onLastHidden))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        // Only modal windows not already listed are added, so showing the same window twice counts
        // it once.
        if (event->type() == QEvent::Show && widget->windowModality() != Qt::NonModal && !Shown.contains(widget)) {
            Shown.append(widget);
            // Gone(nullptr) matches no live widget and only sweeps entries whose pointer has
            // become null.
            connect(widget, &QObject::destroyed, this, [this] { Gone(nullptr); });
            if (Shown.size() == 1)
                OnFirstShown();
        } else if (event->type() == QEvent::Hide) {
            Gone(widget);
        }
        return false;
    }

private:
    // Widget, and any window destroyed meanwhile, is no longer up.
    void Gone(QWidget* widget)
    {
        const qsizetype before = Shown.size();
        Shown.removeIf([widget](const QPointer<QWidget>& shown) { return shown.isNull() || shown == widget; });
        // OnLastHidden runs only when something was actually removed, so hiding an unlisted window
        // while the list is empty calls nothing.
        if (Shown.size() < before && Shown.isEmpty())
            OnLastHidden();
    }

    std::function<void()> OnFirstShown;
    std::function<void()> OnLastHidden;
    QList<QPointer<QWidget>> Shown;
};

TModalWatch::TModalWatch(std::function<void()> OnFirstShown, std::function<void()> OnLastHidden)
    : Filter(std::make_unique<TFilter>(std::move(OnFirstShown), std::move(OnLastHidden)))
{
}

TModalWatch::~TModalWatch() = default;

#include "preview/keystoshow.h"

#include "preview/preview.h"
#include "skin/userdialogs.h"

#include <QSet>

namespace lsp {

namespace {

// A copy of the phone asks nothing: what its keys meet is no one's to answer.
class SilentDialogs : public UserDialogs {
public:
    void showMessage(const QString &) override {}
    void showError(const QString &) override {}
    bool confirm(const QString &) override { return false; }
    std::optional<QString> chooseSkinFile() override { return std::nullopt; }
};

QString StateKey(const PreviewState &state)
{
    return state.CurrentScreen + QLatin1Char('|') + state.PreviousScreen + QLatin1Char('|') +
           QLatin1Char(state.IsPaused ? '1' : '0');
}

} // namespace

std::optional<QStringList> KeysToShow(const Preview &phone, const PhoneTest &shows)
{
    if (shows(phone))
        return QStringList();
    SilentDialogs dialogs;
    Preview copy(phone.programFolder(), dialogs);
    copy.usePictureCache(phone.pictureCache());

    // Breadth first over the few dozen states that the keys make, nearest first.
    struct Reached {
        PreviewState state;
        QStringList keys;
    };
    QList<Reached> queue{{phone.state, {}}};
    QSet<QString> seen{StateKey(phone.state)};
    for (qsizetype i = 0; i < queue.size(); ++i) {
        const Reached reached = queue.at(i);
        if (i > 0) {
            copy.takeSkinFrom(phone, false);
            try {
                for (const QString &key : reached.keys) {
                    copy.keys.Click(key);
                    copy.fireTimerIfEnabled();
                }
                if (shows(copy))
                    return reached.keys;
            } catch (const std::exception &) {
                // a line that stops this screen stops it on the phone too: not a way there
            }
        }
        for (const QString &key : PhoneKeys::KeyNames()) {
            PreviewState next = reached.state;
            if (!PhoneKeys::Next(key, next) || seen.contains(StateKey(next)))
                continue;
            seen.insert(StateKey(next));
            queue.append({next, reached.keys + QStringList{key}});
        }
    }
    return std::nullopt;
}

bool ShowOnPhone(Preview &phone, const PhoneTest &shows)
{
    phone.fireTimerIfEnabled();
    const std::optional<QStringList> keys = KeysToShow(phone, shows);
    if (!keys)
        return false;
    for (const QString &key : *keys) {
        phone.keys.Click(key);
        phone.fireTimerIfEnabled();
    }
    return true;
}

} // namespace lsp

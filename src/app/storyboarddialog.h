#pragma once

#include <QDialog>
#include <QSize>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace lsp {

// "Save storyboard...": asks where the storyboard goes and at which zoom, and tells the
// picture's size at that zoom. A file that exists is replaced only after a question,
// asked once: the file dialog of "Browse..." has asked it already.
class StoryboardDialog : public QDialog {
    Q_OBJECT
public:
    // `path`: the file offered; `screenSize`: the phone's screen area in the layout shown.
    StoryboardDialog(const QString &path, int zoom, QSize screenSize, QWidget *parent = nullptr);

    // The file chosen; a name without an extension gets ".png".
    QString path() const;
    int zoom() const;

    void accept() override;

private:
    void browse();
    void changed();

    QSize m_screenSize;
    QLineEdit *m_path = nullptr;
    QSpinBox *m_zoom = nullptr;
    QLabel *m_size = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    // the file whose replacement the file dialog has confirmed
    QString m_confirmed;
};

} // namespace lsp

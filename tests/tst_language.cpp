/*
 * Looks up the program's and Qt's texts under chosen languages and compares them with the words
 * expected. install() puts a Translations object for a list of languages in place, and cleanup()
 * drops it after a test function or data row, so the next one starts without its catalogues. Two
 * tests take their languages and texts from data tables. The other two look for internal names:
 * one in the words DisplayNames gives to parts and screens, the other in the line ZoomWindow
 * writes for pixels of a loaded skin.
 */
#include "app/commandline.h"
#include "app/phoneview.h"
#include "app/translations.h"
#include "app/zoomwindow.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "render/displaynames.h"
#include "render/pixelreading.h"
#include "skinfixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace lsp;

// The window in the user's language: the program's texts and Qt's in the same one,
// counts worded by their number, and the phone's parts and screens in words.
class TstLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot by its name after each test function and after each data row, also
    // when the row has failed.
    void cleanup();
    void qtTextsInTheProgramsLanguage_data();
    void qtTextsInTheProgramsLanguage();
    void countsWordedByTheirNumber_data();
    void countsWordedByTheirNumber();
    void everyPartAndScreenHasWords();
    void inspectorNamesNoInternalName();

private:
    // Installs the program's and Qt's catalogues until the end of the test function.
    QString install(const QStringList &languages);

    // Null except between install() and the next cleanup(); the tests that never call install()
    // run with it null.
    std::unique_ptr<Translations> m_translations;
};

namespace {

// The program's and Qt's names that no user should read: the controls of the picture
// stack and the screens, unless as part of a file name (`ic_bg.png`).
const QRegularExpression &InternalName()
{
    // The second \b keeps the match from shrinking to get past the lookahead: "ic_bg.png" can't
    // match as "ic_b". A full stop that ends a sentence still counts as a name, since no word
    // character follows it.
    static const QRegularExpression name(
        QStringLiteral("\\b(p_screen|p_top|txt_layer|ic_[a-z0-9_]+|player_min|player_max)\\b(?!\\.\\w)"));
    return name;
}

} // namespace

void TstLanguage::cleanup()
{
    m_translations.reset();
}

QString TstLanguage::install(const QStringList &languages)
{
    m_translations = std::make_unique<Translations>(languages);
    const QString language = m_translations->install();
    m_translations->installQt();
    return language;
}

void TstLanguage::qtTextsInTheProgramsLanguage_data()
{
    // "languages" is the user's list in order of preference; "language" is what install() must
    // return for it.
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("usage");
    QTest::newRow("Russian") << QStringList{"ru-RU", "ru"} << "ru"
                             << "Отмена"
                             << "&Да"
                             << "Использование:";
    QTest::newRow("English") << QStringList{"en-GB"} << ""
                             << "Cancel"
                             << "&Yes"
                             << "Usage:";
    // Qt speaks German, the program does not: Qt's texts stay English with the program's
    QTest::newRow("German") << QStringList{"de-DE"} << ""
                            << "Cancel"
                            << "&Yes"
                            << "Usage:";
    // A language the program lacks is passed over rather than ending the search, so the second
    // entry decides for the program and Qt alike.
    QTest::newRow("German, then Russian") << QStringList{"de-DE", "ru-RU"} << "ru"
                                          << "Отмена"
                                          << "&Да"
                                          << "Использование:";
}

void TstLanguage::qtTextsInTheProgramsLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    QFETCH(QString, yes);
    QFETCH(QString, usage);
    // The catalogues have to be in place before the buttons below are built, because standard
    // buttons get their texts when they are made.
    QCOMPARE(install(languages), language);

    const QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    // The first argument stands for the program's name, as in argv. The help comes back as text,
    // so the test can read how it begins without starting a process.
    const QString help = ParseCommandLine({QStringLiteral("lspreview"), QStringLiteral("--help")}).text;
    QVERIFY2(help.startsWith(usage), qPrintable(help.left(80)));
    // the program's own texts in the same language
    const bool russian = language == QLatin1String("ru");
    // Both texts are checked in each row, one present and the other absent, so a help text that
    // mixes the languages fails too.
    QCOMPARE(help.contains(QStringLiteral("Показывает скины телефонного медиаплеера")), russian);
    QCOMPARE(help.contains(QStringLiteral("Previews skins of the Larkspinner phone media player")), !russian);
}

void TstLanguage::countsWordedByTheirNumber_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("lines");
    // English needs plural forms as well: without them translate() would put 1 into the source
    // text "%n errors" and give "1 errors".
    QTest::newRow("English, one") << "en" << 1 << "1 error"
                                  << "1 line ends in CR LF";
    QTest::newRow("English, two") << "en" << 2 << "2 errors"
                                  << "2 lines end in CR LF";
    QTest::newRow("Russian, one") << "ru" << 1 << "1 ошибка"
                                  << "1 строка оканчивается на CR LF";
    QTest::newRow("Russian, three") << "ru" << 3 << "3 ошибки"
                                    << "3 строки оканчиваются на CR LF";
    QTest::newRow("Russian, five") << "ru" << 5 << "5 ошибок"
                                   << "5 строк оканчиваются на CR LF";
    // Russian goes by the last digits: 21 ends in 1 and takes the form of 1, while 12 ends in 2
    // but belongs to 11 to 14, which take the form of 5.
    QTest::newRow("Russian, twenty-one") << "ru" << 21 << "21 ошибка"
                                         << "21 строка оканчивается на CR LF";
    QTest::newRow("Russian, twelve") << "ru" << 12 << "12 ошибок"
                                     << "12 строк оканчиваются на CR LF";
}

void TstLanguage::countsWordedByTheirNumber()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, errors);
    QFETCH(QString, lines);
    install({language});
    // Context and source text together are the key into the catalogue. If either differs from the
    // catalogue's, translate() falls back to the source text and the Russian rows fail.
    QCOMPARE(QCoreApplication::translate("lsp::ProblemsWindow", "%n errors", nullptr, count), errors);
    QCOMPARE(QCoreApplication::translate("SkinCheck", "%n lines end in CR LF", nullptr, count), lines);
}

void TstLanguage::everyPartAndScreenHasWords()
{
    const PictureStack stack;
    QStringList names;
    for (const ImageSlot *slot : stack.order())
        names << slot->name();
    const QStringList screens = {Screen::Background, Screen::PlayerMax, Screen::PlayerMin, Screen::Browser,
                                 Screen::Options};
    // The English words must be gathered before install() below; afterwards both lists would be
    // Russian and the comparison of the two would fail.
    QStringList english;
    for (const QString &name : names)
        english << DisplayNames::ofSlot(name);
    for (const QString &screen : screens)
        english << DisplayNames::ofScreen(screen);
    install({QStringLiteral("ru")});
    QStringList russian;
    for (const QString &name : names)
        russian << DisplayNames::ofSlot(name);
    for (const QString &screen : screens)
        russian << DisplayNames::ofScreen(screen);

    for (qsizetype i = 0; i < english.size(); ++i) {
        // Both lists hold the parts first and then the screens, so with n parts index n is
        // screens.at(0), the background screen.
        const QString name = i < names.size() ? names.at(i) : screens.at(i - names.size());
        // Comparing with the name itself also catches a part outside InternalName()'s pattern that
        // is merely shown under its own name.
        QVERIFY2(!InternalName().match(english.at(i)).hasMatch() && english.at(i) != name, qPrintable(name));
        QVERIFY2(russian.at(i) != english.at(i), qPrintable(english.at(i)));
    }
    // each part and screen told apart from the others
    QCOMPARE(QSet<QString>(english.cbegin(), english.cend()).size(), english.size());
    // A set keeps one of several equal texts, so a smaller size means that two entries share their
    // wording.
    QCOMPARE(QSet<QString>(russian.cbegin(), russian.cend()).size(), russian.size());
}

void TstLanguage::inspectorNamesNoInternalName()
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program/");
    QVERIFY(fixture::CopyFiles(QStringLiteral(LSP_SOURCE_DIR "/resources/default"), program + "default"));
    FakeDialogs dialogs;
    Preview preview(program, dialogs);
    preview.setSkinFilePath(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss"));
    preview.LoadSkin();
    const QRgb background = PhoneView::backgroundColour().rgb();
    const QRgb frame = PhoneView::frameColour().rgb();
    // every screen, and the soft keys held where they show
    const QList<QStringList> runs = {{}, {"left"}, {"left", "left"}, {"menu"}, {"red"}};
    QSet<QString> parts;
    for (const QStringList &run : runs) {
        preview.LoadSkin();
        for (const QString &key : run)
            QVERIFY(preview.keys.Click(key));
        // The load starts a timer, and this loop never returns to the event loop to let it run
        // out, so it is fired by hand before the pixels are read.
        preview.fireTimerIfEnabled();
        for (int held = 0; held < 2; ++held) {
            if (held == 1 && preview.state.CurrentScreen != Screen::Background)
                preview.keys.leftsoftMouseDown();
            const QRect screen = preview.screenRect();
            // Every second row and column is enough to meet the parts and reads a quarter of the
            // pixels. QRect's bottom() and right() lie inside the rectangle, hence the "<=".
            for (int y = screen.top(); y <= screen.bottom(); y += 2) {
                for (int x = screen.left(); x <= screen.right(); x += 2) {
                    const PixelReading reading = ReadPixel(preview.stack, {x, y}, background, frame);
                    const QString line = ZoomWindow::describe(reading, preview);
                    QVERIFY2(!InternalName().match(line).hasMatch(), qPrintable(line));
                    // A pixel may belong to no slot; its line is still checked above, but there is
                    // no name to collect.
                    if (reading.slot)
                        parts.insert(reading.slot->name());
                }
            }
        }
    }
    // the sweep met the parts that the names replace
    for (const char *part : {"p_screen", "txt_layer", "ic_softbar", "ic_selector", "ic_leftpr"})
        QVERIFY2(parts.contains(QLatin1String(part)), part);
}

// The macro's main() creates the application object that the widgets above need. The moc file is
// included here because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstLanguage)
#include "tst_language.moc"

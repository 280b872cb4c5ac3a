/*
 * Builds made-up gallery entries, has GalleryPage write them as index.html in a temporary folder,
 * and reads the row names back out of the HTML. The sorting and no-script tests look at the
 * written text directly. The browser test loads the same kind of page in headless Chromium and
 * applies the same row reader to the DOM left after the scripts have run. Names are compared in
 * lower case, since that is how data-name holds them.
 */
#include "sheets/galleryentry.h"
#include "sheets/gallerypage.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace lsp;

// The page of a gallery as a reader of a large collection uses it: rows in the natural
// order of their names, all shown without scripts, and with them a search, filters and
// sorting kept in the address, tried in a real browser.
class TstGalleryPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the slots by name: the one ending in _data runs first and fills the table,
    // then its partner runs once for each row.
    void naturalOrderOfNames_data();
    void naturalOrderOfNames();
    void everyRowShownWithoutScripts();
    void searchAndFiltersInTheBrowser_data();
    void searchAndFiltersInTheBrowser();
};

namespace {

// The path is derived from the name, so "Zeta 7" gets zeta_7/skin.lss; the path search below
// relies on that underscore.
GalleryEntry row(const QString &name, const QString &author = QStringLiteral("Someone"), int errors = 0,
                 int warnings = 0, const QString &failure = {})
{
    GalleryEntry entry;
    const QString folder = QString(name).replace(QLatin1Char(' '), QLatin1Char('_')).toLower();
    entry.skinPath = QStringLiteral("/skins/") + folder + QStringLiteral("/skin.lss");
    entry.relativePath = folder + QStringLiteral("/skin.lss");
    entry.folder = folder;
    entry.name = name;
    entry.version = QStringLiteral("1.0");
    entry.author = author;
    entry.errors = errors;
    entry.warnings = warnings;
    entry.failure = failure;
    return entry;
}

// Returns an empty string if index.html can't be opened, which leaves rowNames() with no rows and
// fails the comparisons. The file lives only as long as the caller's dir.
QString writePage(const QTemporaryDir &dir, const QList<GalleryEntry> &entries)
{
    GalleryPage::Write(dir.path(), entries, QString());
    QFile page(dir.filePath(QStringLiteral("index.html")));
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// The names of the rows in the order of the page, and whether each is hidden.
QStringList rowNames(const QString &page, bool hidden = false)
{
    // Needs a space after "tr", so a row written as a bare <tr> is passed over.
    static const QRegularExpression tr(QStringLiteral("<tr ([^>]*)>"));
    static const QRegularExpression name(QStringLiteral("data-name=\"([^\"]*)\""));
    QStringList names;
    for (const QRegularExpressionMatch &match : tr.globalMatch(page)) {
        // A plain text match, so it finds both the bare attribute of the written page and the
        // hidden="" that a browser prints. The leading space keeps a value that merely begins with
        // the word from matching.
        if (match.captured(1).contains(QLatin1String(" hidden")) == hidden)
            names << name.match(match.captured(1)).captured(1);
    }
    return names;
}

} // namespace

void TstGalleryPage::naturalOrderOfNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("numbers by value") << QStringList{"Skin 10", "Skin 2", "Skin 1"}
                                      << QStringList{"skin 1", "skin 2", "skin 10"};
    QTest::newRow("letter case ignored") << QStringList{"beta", "Alpha", "ALPHA 2"}
                                         << QStringList{"alpha", "alpha 2", "beta"};
    QTest::newRow("numbers first and inside")
        << QStringList{"a1b10", "10 skins", "a1b2", "9 skins"} << QStringList{"9 skins", "10 skins", "a1b2", "a1b10"};
    // Three of these spell the value 10, so the count of zeros has to settle their order.
    QTest::newRow("leading zeros: the value, then fewer zeros first")
        << QStringList{"Skin 010", "Skin 9", "Skin 10", "Skin 0010"}
        << QStringList{"skin 9", "skin 10", "skin 010", "skin 0010"};
    // Both numbers are beyond 64 bits, which end near 1.8e19, so the order can't come from
    // converting them to integers. Comparing character by character would wrongly put the 1 before
    // the 9.
    QTest::newRow("numbers longer than any integer")
        << QStringList{"Skin 100000000000000000000000", "Skin 99999999999999999999999"}
        << QStringList{"skin 99999999999999999999999", "skin 100000000000000000000000"};
    QTest::newRow("a name that is the start of another")
        << QStringList{"Skin 1 b", "Skin 1", "Skin"} << QStringList{"skin", "skin 1", "skin 1 b"};
}

void TstGalleryPage::naturalOrderOfNames()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    QList<GalleryEntry> entries;
    for (const QString &name : names)
        entries << row(name);
    // Entries go in unsorted, so the expected order can only come from the writing of the page.
    QTemporaryDir dir;
    QCOMPARE(rowNames(writePage(dir, entries)), sorted);
}

void TstGalleryPage::everyRowShownWithoutScripts()
{
    QTemporaryDir dir;
    // One row with an error, one with warnings and one that failed with both counts at zero: none
    // may be left out or hidden.
    const QString page = writePage(dir, {row("One", "A", 1), row("Two", "B", 0, 3), row("Three", "C", 0, 0, "hung")});
    QCOMPARE(rowNames(page, true), QStringList());
    QCOMPARE(rowNames(page).size(), 3);
    // the search form does nothing without the script, which shows it
    QVERIFY(page.contains(QLatin1String("<form id=\"find\" hidden>")));
    QVERIFY(
        page.contains(QLatin1String("data-name=\"two\" data-problems=\"3\" data-errors=\"0\" data-warnings=\"3\"")));
}

void TstGalleryPage::searchAndFiltersInTheBrowser_data()
{
    QTest::addColumn<QString>("address");
    // what the reader does once the page has loaded, and the address it leaves
    QTest::addColumn<QString>("actions");
    // Starts with "#", as location.hash does, unlike the address column; empty means the address
    // is not checked.
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QStringList>("shown");

    const QStringList all{"skin 1", "skin 2", "skin 10", "vega", "zeta 7"};
    QTest::newRow("nothing asked") << QString() << QString() << QString() << all;
    QTest::newRow("an author") << "q=anna" << QString() << QString() << QStringList{"skin 1", "skin 10"};
    QTest::newRow("a path") << "q=zeta_7%2Fskin" << QString() << QString() << QStringList{"zeta 7"};
    // Every path contains "skin.lss", so it is the word "1" that narrows the rows. Skin 2 must
    // drop out although its version is 1.0 and it has one warning.
    QTest::newRow("every word, any case") << "q=SKIN+1" << QString() << QString() << QStringList{"skin 1", "skin 10"};
    // Zeta 7 has both errors and warnings and so passes either filter; Vega failed with zero
    // counts and passes neither.
    QTest::newRow("with errors") << "f=errors" << QString() << QString() << QStringList{"skin 10", "zeta 7"};
    QTest::newRow("with warnings") << "f=warnings" << QString() << QString() << QStringList{"skin 2", "zeta 7"};
    QTest::newRow("failed") << "f=failed" << QString() << QString() << QStringList{"vega"};
    QTest::newRow("search and filter") << "q=zeta&f=errors" << QString() << QString() << QStringList{"zeta 7"};
    QTest::newRow("an unknown filter shows all") << "f=other" << QString() << QString() << all;
    // The failed Vega leads despite its zero counts, then come 1 + 4 = 5 problems, 2, 1 and 0.
    QTest::newRow("most problems first") << "s=problems" << QString() << QString()
                                         << QStringList{"vega", "zeta 7", "skin 10", "skin 2", "skin 1"};
    // Setting a value from script fires no input event, so one is dispatched by hand. The two
    // spaces stay in the address as "++" yet don't disturb the search: Anna has two skins, and
    // only Skin 10 has errors.
    QTest::newRow("typed, chosen and sorted") << QString()
                                              << "const q = document.getElementById('q'); q.value = 'Skin  Anna';"
                                                 "q.dispatchEvent(new Event('input', {bubbles: true}));"
                                                 "document.querySelector('input[value=errors]').click();"
                                                 "document.querySelector('th[data-key=problems] button').click();"
                                              << "#q=Skin++Anna&f=errors&s=problems" << QStringList{"skin 10"};
    QTest::newRow("names reversed") << "s=name&r=1" << QString() << QString()
                                    << QStringList{"zeta 7", "vega", "skin 10", "skin 2", "skin 1"};
}

void TstGalleryPage::searchAndFiltersInTheBrowser()
{
    QFETCH(QString, address);
    QFETCH(QString, actions);
    QFETCH(QString, remembered);
    QFETCH(QStringList, shown);
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (browser.isEmpty())
        QSKIP("chromium is not installed (tools/build.sh test installs it)");

    QTemporaryDir dir;
    writePage(dir, {row("Skin 10", "Anna", 2), row("Skin 2", "Boris", 0, 1), row("skin 1", "Anna"),
                    row("Vega", "Vera", 0, 0, "The renderer crashed"), row("Zeta 7", "Yuri", 1, 4)});
    QString page = dir.filePath(QStringLiteral("index.html"));
    // The DOM dump doesn't include the address, so an added script copies location.hash into the
    // title, where it can be read afterwards.
    if (!actions.isEmpty()) {
        QFile original(page);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray html = original.readAll();
        // the address as the page keeps it, once the changes have been drawn
        html.replace("</body>", "<script>addEventListener('load', () => {" + actions.toUtf8() +
                                    "setTimeout(() => { document.title = location.hash; }, 100); });</script></body>");
        page = dir.filePath(QStringLiteral("acted.html"));
        // Closed and flushed when this block ends, before the browser starts reading it.
        QFile acted(page);
        QVERIFY(acted.open(QIODevice::WriteOnly));
        acted.write(html);
    }
    // A fresh profile keeps runs apart. Declared before the process, it is removed only after the
    // process object is gone.
    QTemporaryDir profile;
    QProcess chromium;
    // The virtual time budget lets the page's timers, including the 100 ms one above, run out
    // before the DOM is printed. The address is appended as it stands because it is already
    // encoded.
    chromium.start(
        browser, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                  QStringLiteral("--user-data-dir=") + profile.path(), QStringLiteral("--virtual-time-budget=5000"),
                  QStringLiteral("--dump-dom"),
                  QUrl::fromLocalFile(page).toString() + (address.isEmpty() ? QString() : QLatin1Char('#') + address)});
    QVERIFY(chromium.waitForFinished(120000));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    // Without this check, an empty dump would look like a page with no rows, and the browser's own
    // error output would be lost.
    QVERIFY2(dom.contains(QLatin1String("</tbody>")), qPrintable(QString::fromUtf8(chromium.readAllStandardError())));
    QCOMPARE(rowNames(dom), shown);
    // The total stays at 5 whatever the filter, and must change along with the entries written
    // above.
    QVERIFY(dom.contains(QStringLiteral(">%1 of 5 skins shown</output>").arg(shown.size())));
    QVERIFY(dom.contains(QLatin1String("<form id=\"find\">")));
    // The DOM is printed as HTML, so each "&" of the address comes back as "&amp;" in the title.
    if (!remembered.isEmpty())
        QCOMPARE(dom.section(QLatin1String("<title>"), 1).section(QLatin1String("</title>"), 0, 0),
                 QString(remembered).replace(QLatin1String("&"), QLatin1String("&amp;")));
}

// Runs without a GUI application, as the only browser is a separate process. The moc include below
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstGalleryPage)
#include "tst_gallerypage.moc"

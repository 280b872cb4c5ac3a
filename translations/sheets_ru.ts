<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>SheetsCommandLine</name>
    <message>
        <source>The phone&apos;s menu also holds &quot;Save storyboard...&quot;: it asks where and at which zoom to save the storyboard, first offering the sshots folder at 1x.</source>
        <translation>В меню телефона есть также «Сохранить раскадровку...»: спрашивает, куда и в каком масштабе сохранить раскадровку, и сначала предлагает папку sshots и 1x.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="29"/>
        <source>Without a window: write one picture of the five screens and of the soft keys held down where they show, under a header with the skin&apos;s name, version and author, to &lt;file&gt; (PNG).</source>
        <translation>Без окна: записать в &lt;file&gt; (PNG) одну картинку с пятью экранами и с нажатыми софт-клавишами там, где они видны, под заголовком с названием, версией и автором скина.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="32"/>
        <source>With --storyboard: every phone pixel an &lt;n&gt; x &lt;n&gt; block (1 to 16; default 1).</source>
        <translation>С --storyboard: каждый пиксель телефона — блок &lt;n&gt; x &lt;n&gt; (от 1 до 16; по умолчанию 1).</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="35"/>
        <source>Without a window: compare the five screens with the references of the same screenshot names in &lt;folder&gt; (as --shots records them) and print one line per screen; exit status 1 when a screen is beyond the threshold or a reference is missing.</source>
        <translation>Без окна: сравнить пять экранов с эталонами с теми же именами скриншотов в &lt;folder&gt; (как их записывает --shots) и вывести по строке на экран; код выхода 1, если экран вышел за порог или эталона нет.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="38"/>
        <source>With --compare: the percentage of changed pixels that a screen may have (default 0).</source>
        <translation>С --compare: доля изменённых пикселей экрана в процентах, которая ещё допустима (по умолчанию 0).</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="41"/>
        <source>With --compare: where NAME.actual.png and NAME.diff.png of the screens that differ go (default: the reference folder).</source>
        <translation>С --compare: куда записать NAME.actual.png и NAME.diff.png отличающихся экранов (по умолчанию — в папку эталонов).</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="44"/>
        <source>Without a window: render every skin (.lss) under the roots given after the options, those in archives too (each one row, ARCHIVE#INNER.lss), into &lt;folder&gt;, one folder per skin, with index.html and failures.txt; exit status 1 when a skin failed.</source>
        <translation>Без окна: отрисовать каждый скин (.lss) из папок, указанных после параметров, и из архивов в них (каждый — одна строка, ARCHIVE#INNER.lss), в &lt;folder&gt;, по папке на скин, с index.html и failures.txt; код выхода 1, если какой-то скин не удался.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="47"/>
        <source>With --gallery: skins rendered at once, each in a process of its own (default: the number of cores; at most four a core).</source>
        <translation>С --gallery: сколько скинов отрисовывать одновременно, каждый в своём процессе (по умолчанию — число ядер; не больше четырёх на ядро).</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="50"/>
        <source>With --gallery: seconds of processor time that a skin may take before it is recorded as failed (default 10); one still not done after ten times as long by the clock fails too.</source>
        <translation>С --gallery: сколько секунд процессорного времени может занять скин, прежде чем он будет записан как неудавшийся (по умолчанию 10); скин, не готовый и через вдесятеро больше времени по часам, тоже записывается как неудавшийся.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="53"/>
        <source>With --gallery: render only part &lt;k&gt; of &lt;n&gt; deterministic parts of the skins.</source>
        <translation>С --gallery: отрисовать только часть &lt;k&gt; из &lt;n&gt; неизменных частей списка скинов.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="56"/>
        <source>Join the pages of the gallery folders given after the options into the page of &lt;folder&gt; (made when missing), which may be one of them; exit status 1 when a part cannot be read (it is told and left out) or a skin failed.</source>
        <translation>Объединить страницы галерей из папок, указанных после параметров, в страницу папки &lt;folder&gt; (она создаётся, если её нет), которая может быть одной из них; код выхода 1, если часть не удалось прочитать (об этом сообщается, и она пропускается) или скин не удался.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="88"/>
        <source>Invalid value for --%1: &apos;%2&apos;</source>
        <translation>Недопустимое значение для --%1: «%2»</translation>
    </message>
</context>
<context>
    <name>lsp::GalleryMode</name>
    <message>
        <location filename="../src/app/gallerymode.cpp" line="37"/>
        <source>No roots given: name the folders to search for skins</source>
        <translation>Не указаны папки: назовите папки, в которых искать скины</translation>
    </message>
    <message>
        <location filename="../src/app/gallerymode.cpp" line="42"/>
        <source>No skin configuration files (.lss) under %1</source>
        <translation>Нет файлов настроек скинов (.lss) в %1</translation>
    </message>
    <message>
        <location filename="../src/app/gallerymode.cpp" line="48"/>
        <source>Cannot create the folder %1</source>
        <translation>Не удалось создать папку %1</translation>
    </message>
    <message>
        <location filename="../src/app/gallerymode.cpp" line="74"/>
        <source>No gallery data (gallery*.json) in %1</source>
        <translation>Нет данных галереи (gallery*.json) в %1</translation>
    </message>
    <message>
        <location filename="../src/app/gallerymode.cpp" line="79"/>
        <source>Cannot merge %1: %2</source>
        <translation>Не удалось объединить %1: %2</translation>
    </message>
</context>
<context>
    <name>lsp::GalleryPage</name>
    <message>
        <source>Search names, authors and paths</source>
        <translation>Поиск по названиям, авторам и путям</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>With errors</source>
        <translation>С ошибками</translation>
    </message>
    <message>
        <source>With warnings</source>
        <translation>С предупреждениями</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Не удалось</translation>
    </message>
    <message>
        <source>%1 of %2 skins shown</source>
        <translation>Показано скинов: %1 из %2</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="66"/>
        <source>Failed:</source>
        <translation>Не удалось:</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="67"/>
        <source>errors: %1, warnings: %2</source>
        <translation>ошибок: %1, предупреждений: %2</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="70"/>
        <source>messages</source>
        <translation>сообщения</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="98"/>
        <source>Cannot write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="117"/>
        <source>Skins: %1</source>
        <translation>Скинов: %1</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="122"/>
        <source>Failed: %1</source>
        <translation>Не удалось: %1</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="125"/>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="125"/>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="125"/>
        <source>Author</source>
        <translation>Автор</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="125"/>
        <source>Screens</source>
        <translation>Экраны</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="126"/>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="173"/>
        <source>Cannot read %1: %2</source>
        <translation>Не удалось прочитать %1: %2</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="189"/>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="190"/>
        <source>it does not exist</source>
        <translation>его нет</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="194"/>
        <source>it is larger than %1 GB, more than any gallery writes</source>
        <translation>он больше %1 ГБ — больше, чем пишет любая галерея</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="257"/>
        <source>Not on this page: parts that could not be read</source>
        <translation>Не вошли в страницу: части, которые не удалось прочитать</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="325"/>
        <source>it is not a folder</source>
        <translation>это не папка</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="325"/>
        <source>the folder does not exist</source>
        <translation>папки нет</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypage.cpp" line="335"/>
        <source>it holds no gallery data (gallery.json or gallery-K-of-N.json)</source>
        <translation>в ней нет данных галереи (gallery.json или gallery-K-of-N.json)</translation>
    </message>
</context>
<context>
    <name>lsp::GalleryPartReader</name>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="267"/>
        <source>not valid JSON at byte %1: %2</source>
        <translation>недопустимый JSON в байте %1: %2</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="272"/>
        <source>row %1 is not a gallery row: &quot;%2&quot; is missing or not %3</source>
        <translation>строка %1 — не строка галереи: «%2» отсутствует или это не %3</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="305"/>
        <source>row %1 is nested deeper than %2 levels</source>
        <translation>строка %1 вложена глубже %2 уровней</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="311"/>
        <source>a bracket closes what it did not open</source>
        <translation>скобка закрывает то, чего не открывала</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="339"/>
        <source>it holds no list of gallery rows (a JSON array)</source>
        <translation>в нём нет списка строк галереи (массива JSON)</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="346"/>
        <source>it holds a JSON object, not a list of gallery rows</source>
        <translation>в нём объект JSON, а не список строк галереи</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="348"/>
        <source>it holds null, not a list of gallery rows</source>
        <translation>в нём null, а не список строк галереи</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="360"/>
        <source>a comma before the end of the list</source>
        <translation>запятая перед концом списка</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="362"/>
        <source>row %1 is not a gallery row (a JSON object)</source>
        <translation>строка %1 — не строка галереи (объект JSON)</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="375"/>
        <source>a comma or the end of the list was expected</source>
        <translation>ожидалась запятая или конец списка</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="378"/>
        <source>more follows the end of the list</source>
        <translation>после конца списка есть ещё данные</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="394"/>
        <source>it is empty</source>
        <translation>он пуст</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="396"/>
        <source>it ends inside its list of rows: the file is cut short</source>
        <translation>он кончается внутри списка строк: файл обрезан</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="403"/>
        <source>row %1 is larger than %2 MB</source>
        <translation>строка %1 больше %2 МБ</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="450"/>
        <source>a text</source>
        <translation>текст</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="458"/>
        <source>a list of texts</source>
        <translation>список текстов</translation>
    </message>
    <message>
        <location filename="../src/sheets/gallerypartreader.cpp" line="476"/>
        <source>a whole number from 0 to %1</source>
        <translation>целое число от 0 до %1</translation>
    </message>
</context>
<context>
    <name>lsp::GalleryProgress</name>
    <message>
        <location filename="../src/sheets/galleryrunner.cpp" line="196"/>
        <source>%1/%2 skins, %3 skins/s, %4 s left</source>
        <translation>%1/%2 скинов, %3 скинов/с, осталось %4 с</translation>
    </message>
</context>
<context>
    <name>lsp::GalleryRenderer</name>
    <message>
        <location filename="../src/sheets/galleryrenderer.cpp" line="22"/>
        <location filename="../src/sheets/galleryrenderer.cpp" line="32"/>
        <source>Cannot write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <location filename="../src/sheets/galleryrenderer.cpp" line="39"/>
        <source>The skin configuration file is gone</source>
        <translation>Файл настроек скина исчез</translation>
    </message>
    <message>
        <location filename="../src/sheets/galleryrenderer.cpp" line="70"/>
        <source>Cannot create the folder %1</source>
        <translation>Не удалось создать папку %1</translation>
    </message>
    <message>
        <location filename="../src/sheets/galleryrenderer.cpp" line="87"/>
        <source>The skin could not be read</source>
        <translation>Скин не удалось прочитать</translation>
    </message>
</context>
<context>
    <name>lsp::GalleryRunner</name>
    <message>
        <location filename="../src/sheets/galleryrunner.cpp" line="68"/>
        <source>The renderer could not be started: %1</source>
        <translation>Не удалось запустить отрисовщик: %1</translation>
    </message>
    <message>
        <location filename="../src/sheets/galleryrunner.cpp" line="113"/>
        <source>The renderer crashed</source>
        <translation>Отрисовщик аварийно завершился</translation>
    </message>
    <message>
        <location filename="../src/sheets/galleryrunner.cpp" line="114"/>
        <source>The renderer ended with status %1</source>
        <translation>Отрисовщик завершился с кодом %1</translation>
    </message>
    <message>
        <location filename="../src/sheets/galleryrunner.cpp" line="129"/>
        <source>Took longer than %1 s</source>
        <translation>Занял больше %1 с</translation>
    </message>
</context>
<context>
    <name>lsp::SheetModes</name>
    <message>
        <location filename="../src/app/sheetmodes.cpp" line="43"/>
        <source>No reference folder at %1</source>
        <translation>Нет папки эталонов %1</translation>
    </message>
    <message>
        <location filename="../src/app/sheetmodes.cpp" line="66"/>
        <source>Cannot create the folder %1</source>
        <translation>Не удалось создать папку %1</translation>
    </message>
</context>
<context>
    <name>lsp::Storyboard</name>
    <message>
        <location filename="../src/sheets/storyboard.cpp" line="82"/>
        <source>(no name)</source>
        <translation>(без названия)</translation>
    </message>
    <message>
        <location filename="../src/sheets/storyboard.cpp" line="88"/>
        <source>Version %1, by %2</source>
        <translation>Версия %1, автор: %2</translation>
    </message>
    <message>
        <location filename="../src/sheets/storyboard.cpp" line="90"/>
        <source>screen</source>
        <translation>экран</translation>
    </message>
    <message>
        <source>left soft key held</source>
        <translation>нажата левая</translation>
    </message>
    <message>
        <source>right soft key held</source>
        <translation>нажата правая</translation>
    </message>
    <message>
        <source>menu key held</source>
        <translation>нажато меню</translation>
    </message>
    <message>
        <location filename="../src/sheets/storyboard.h" line="50"/>
        <source>Save storyboard...</source>
        <translation>Сохранить раскадровку...</translation>
    </message>
</context>
<context>
    <name>lsp::TBitmapPlus</name>
    <message>
        <location filename="../src/render/tbitmapplus.cpp" line="1"/>
        <source>the picture could not be encoded</source>
        <translation>картинку не удалось закодировать</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CheckCommandLine</name>
    <message>
        <location filename="../src/app/commandline.cpp" line="26"/>
        <source>Without a window: check the skins (each PATH a .lss file, an archive, or a folder searched for both; every skin of an archive) and list every problem, a skin or folder that cannot be read and a PATH without skins as errors; exit status 0 without errors, 1 with errors, 2 for a usage error.</source>
        <translation>Без окна: проверить скины (каждый PATH — файл .lss, архив или папка, в которой ищутся и те и другие; все скины архива) и перечислить все проблемы, а скин или папку, которые не читаются, и PATH без скинов — как ошибки; код выхода 0 без ошибок, 1 при ошибках, 2 при ошибке вызова.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="28"/>
        <source>With --check: the form of the list, text (one problem a line) or json.</source>
        <translation>С --check: вид списка, text (по проблеме в строке) или json.</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="78"/>
        <source>Unknown format &apos;%1&apos;: text or json</source>
        <translation>Неизвестный формат &apos;%1&apos;: text или json</translation>
    </message>
    <message>
        <location filename="../src/app/commandline.cpp" line="83"/>
        <source>--check needs at least one PATH</source>
        <translation>--check требует хотя бы один PATH</translation>
    </message>
</context>
<context>
    <name>SkinCheck</name>
    <message>
        <location filename="../src/check/filecheck.cpp" line="60"/>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="60"/>
        <source>it leads outside the skin folder</source>
        <translation>он ведёт за пределы папки скина</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="100"/>
        <source>%1 leads outside the skin folder (to %2): it is not read</source>
        <translation>%1 ведёт за пределы папки скина (в %2): он не читается</translation>
    </message>
    <message>
        <location filename="../src/check/checkcontext.cpp" line="40"/>
        <source>%1 leads outside the skin folder (to %2): it is not read, and counts as missing</source>
        <translation>%1 ведёт за пределы папки скина (в %2): он не читается и считается отсутствующим</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="60"/>
        <source>it is larger than %1 MB</source>
        <translation>он больше %1 МБ</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="60"/>
        <source>its content is no PNG, GIF, JPEG, TIFF or BMP picture</source>
        <translation>его содержимое — не картинка PNG, GIF, JPEG, TIFF или BMP</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="60"/>
        <source>it is a JPEG of more than %1 scans</source>
        <translation>это JPEG больше чем из %1 проходов</translation>
    </message>
    <message>
        <source>it is %1x%2 pixels, more than %3 a side</source>
        <translation>его размер %1x%2, больше %3 по стороне</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="60"/>
        <source>its data is damaged</source>
        <translation>его данные повреждены</translation>
    </message>
    <message>
        <location filename="../src/check/checkcontext.cpp" line="46"/>
        <source>%1 (red %2, green %3, blue %4)</source>
        <translation>%1 (красный %2, зелёный %3, синий %4)</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="64"/>
        <source>Cannot open %1: %2</source>
        <translation>Не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="75"/>
        <source>The file starts with a byte-order mark, which becomes part of line 1 and spoils its colour: save it without one</source>
        <translation>Файл начинается с метки порядка байтов, она становится частью строки 1 и портит её цвет: сохраните файл без неё</translation>
    </message>
    <message numerus="yes">
        <source>The file has %n lines, not 43: lines %1 to 43 are read as empty and a save adds them</source>
        <translation>
            <numerusform>В файле %n строка, а не 43: строки с %1 по 43 читаются пустыми, и сохранение их добавит</numerusform>
            <numerusform>В файле %n строки, а не 43: строки с %1 по 43 читаются пустыми, и сохранение их добавит</numerusform>
            <numerusform>В файле %n строк, а не 43: строки с %1 по 43 читаются пустыми, и сохранение их добавит</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The file has %n lines, not 43: lines 44 to %n are never read and a save drops them</source>
        <translation>
            <numerusform>В файле %n строка, а не 43: строки с 44 по %n не читаются, и сохранение их отбросит</numerusform>
            <numerusform>В файле %n строки, а не 43: строки с 44 по %n не читаются, и сохранение их отбросит</numerusform>
            <numerusform>В файле %n строк, а не 43: строки с 44 по %n не читаются, и сохранение их отбросит</numerusform>
        </translation>
    </message>
    <message>
        <source>Mixed line breaks: %1, %2</source>
        <translation>Смешанные переводы строк: %1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n lines end in CR LF</source>
        <translation>
            <numerusform>%n строка оканчивается на CR LF</numerusform>
            <numerusform>%n строки оканчиваются на CR LF</numerusform>
            <numerusform>%n строк оканчиваются на CR LF</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in LF alone</source>
        <translation>
            <numerusform>%n — на один LF</numerusform>
            <numerusform>%n — на один LF</numerusform>
            <numerusform>%n — на один LF</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="110"/>
        <source>A CR without LF is no line break here: it is left out and the line goes on</source>
        <translation>CR без LF здесь не перевод строки: он пропускается, и строка продолжается</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="131"/>
        <source>%1 (the tuning window cannot show this skin)</source>
        <translation>%1 (окно настройки не может показать этот скин)</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="149"/>
        <source>%1 (every caption shows &quot;%2&quot;)</source>
        <translation>%1 (все надписи показывают &quot;%2&quot;)</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="160"/>
        <source>The caption file is found only as %1, by ignoring letter case: the phone&apos;s file system and Windows may find it, Linux does not</source>
        <translation>Файл надписей найден только как %1, без учёта регистра букв: файловая система телефона и Windows могут его найти, Linux — нет</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="180"/>
        <source>The caption file is read as Windows-1251</source>
        <translation>Файл надписей читается как Windows-1251</translation>
    </message>
    <message numerus="yes">
        <source>The caption file has %n lines, not 129: the captions of lines %1 come out empty</source>
        <translation>
            <numerusform>В файле надписей %n строка, а не 129: надписи строк %1 будут пустыми</numerusform>
            <numerusform>В файле надписей %n строки, а не 129: надписи строк %1 будут пустыми</numerusform>
            <numerusform>В файле надписей %n строк, а не 129: надписи строк %1 будут пустыми</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="200"/>
        <source>No Info.txt: the status bar shows &quot;%1&quot; and screenshots keep the previous skin&apos;s name</source>
        <translation>Нет Info.txt: строка состояния показывает &quot;%1&quot;, а скриншоты называются по предыдущему скину</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="205"/>
        <source>Info.txt is found only as %1, by ignoring letter case: the phone&apos;s file system and Windows may find it, Linux does not</source>
        <translation>Info.txt найден только как %1, без учёта регистра букв: файловая система телефона и Windows могут его найти, Linux — нет</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="221"/>
        <source>name</source>
        <translation>название</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="221"/>
        <source>author</source>
        <translation>автора</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="221"/>
        <source>version</source>
        <translation>версию</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="225"/>
        <source>Line %1 should hold the skin&apos;s %2 and is empty</source>
        <translation>Строка %1 должна содержать %2 скина, но пуста</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="81"/>
        <location filename="../src/check/screencheck.cpp" line="355"/>
        <source>loading</source>
        <translation>загрузка</translation>
    </message>
    <message numerus="yes">
        <source>%1 is cut at the screen&apos;s edge: %n of its pixels lie outside the %2x%3 screen</source>
        <translation>
            <numerusform>%1 обрезается краем экрана: %n её пиксель лежит за пределами экрана %2x%3</numerusform>
            <numerusform>%1 обрезается краем экрана: %n её пикселя лежат за пределами экрана %2x%3</numerusform>
            <numerusform>%1 обрезается краем экрана: %n её пикселей лежат за пределами экрана %2x%3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 stands %2x%3 pixels large but its picture is %4x%5: the rest shows what lies beneath</source>
        <translation>%1 занимает %2x%3, а её картинка %4x%5: в остальной части видно то, что под ней</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="234"/>
        <source>it is the background colour of line 1, which the text layer leaves out</source>
        <translation>это цвет фона из строки 1, который слой текста не рисует</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="235"/>
        <source>it is drawn on its own colour %1</source>
        <translation>он нарисован на своём же цвете %1</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="241"/>
        <source>The texts in the colour of this line cannot be seen: %1</source>
        <translation>Тексты цвета этой строки не видны: %1</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="237"/>
        <source>%1 is missing: %2 shows nothing</source>
        <translation>Нет файла %1: %2 ничего не показывает</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="239"/>
        <source>, and without a soft bar the layout is not chosen by it</source>
        <translation>, а без панели софт-клавиш раскладка выбирается не по ней</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="242"/>
        <source> (the PNG file is there: line 32 set to true reads it)</source>
        <translation> (файл PNG есть: строка 32 со значением true читает его)</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="244"/>
        <source> (line 20 asks for it)</source>
        <translation> (его требует строка 20)</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="252"/>
        <source>%1 is found only as %2, by ignoring letter case: the phone&apos;s file system and Windows may find it, Linux does not</source>
        <translation>%1 найден только как %2, без учёта регистра букв: файловая система телефона и Windows могут его найти, Linux — нет</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="263"/>
        <source>%1 cannot be read as a picture (%2): %3 shows nothing</source>
        <translation>%1 не читается как картинка (%2): %3 ничего не показывает</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n frames: only the first one shows</source>
        <translation>
            <numerusform>%1 содержит %n кадр: показывается только первый</numerusform>
            <numerusform>%1 содержит %n кадра: показывается только первый</numerusform>
            <numerusform>%1 содержит %n кадров: показывается только первый</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="313"/>
        <source>The bottom-left pixel of %1 is half transparent: flattened on white it gives the key colour %2, and only pixels of exactly that colour vanish</source>
        <translation>Левый нижний пиксель %1 полупрозрачен: наложенный на белый, он даёт ключевой цвет %2, и исчезают только пиксели ровно этого цвета</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="374"/>
        <source>No pixel of %1 but the bottom-left one has its key colour %2: that corner pixel vanishes and nothing else does</source>
        <translation>Ни один пиксель %1, кроме левого нижнего, не имеет ключевого цвета %2: исчезает только этот угловой пиксель</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="257"/>
        <source>large layout (176x220)</source>
        <translation>большой раскладке (176x220)</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="257"/>
        <source>small layout (128x160)</source>
        <translation>малой раскладке (128x160)</translation>
    </message>
    <message numerus="yes">
        <source>The soft bar is %n pixels wide: the skin shows in the %1</source>
        <translation>
            <numerusform>Панель софт-клавиш шириной %n пиксель: скин показывается в %1</numerusform>
            <numerusform>Панель софт-клавиш шириной %n пикселя: скин показывается в %1</numerusform>
            <numerusform>Панель софт-клавиш шириной %n пикселей: скин показывается в %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The soft bar is %n pixels wide, the screen of the %1 is %2</source>
        <translation>
            <numerusform>Панель софт-клавиш шириной %n пиксель, а экран в %1 — %2</numerusform>
            <numerusform>Панель софт-клавиш шириной %n пикселя, а экран в %1 — %2</numerusform>
            <numerusform>Панель софт-клавиш шириной %n пикселей, а экран в %1 — %2</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="274"/>
        <source>Without a soft bar picture the skin shows in the %1</source>
        <translation>Без картинки панели софт-клавиш скин показывается в %1</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="286"/>
        <source>The background is %1x%2, smaller than the %3x%4 screen area of the %5: the rest shows the program&apos;s own picture</source>
        <translation>Фон %1x%2 меньше экрана %3x%4 в %5: в остальной части видна картинка программы</translation>
    </message>
    <message numerus="yes">
        <source>%1 is %n pixels wide, narrower than the %2 pixels of the %3</source>
        <translation>
            <numerusform>%1 шириной %n пиксель, меньше %2 пикселей в %3</numerusform>
            <numerusform>%1 шириной %n пикселя, меньше %2 пикселей в %3</numerusform>
            <numerusform>%1 шириной %n пикселей, меньше %2 пикселей в %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is %n pixels high, more than the %2 pixels between rows of the %3: the rows overlap</source>
        <translation>
            <numerusform>%1 высотой %n пиксель, больше %2 пикселей между строками в %3: строки налезают друг на друга</numerusform>
            <numerusform>%1 высотой %n пикселя, больше %2 пикселей между строками в %3: строки налезают друг на друга</numerusform>
            <numerusform>%1 высотой %n пикселей, больше %2 пикселей между строками в %3: строки налезают друг на друга</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="389"/>
        <source>%1 looks like a backup or a cache, not part of the skin</source>
        <translation>%1 похож на резервную копию или кэш, а не на часть скина</translation>
    </message>
    <message>
        <location filename="../src/check/filecheck.cpp" line="392"/>
        <source>%1 is never read with the options as they are</source>
        <translation>%1 не читается при нынешних параметрах</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="358"/>
        <source>%1 (the skin does not load)</source>
        <translation>%1 (скин не загружается)</translation>
    </message>
    <message>
        <location filename="../src/check/screencheck.cpp" line="360"/>
        <location filename="../src/check/screencheck.cpp" line="368"/>
        <source>%1 (on screens %2)</source>
        <translation>%1 (на экранах %2)</translation>
    </message>
    <message numerus="yes">
        <source>The colour has %n hexadecimal digits, not six: the preview takes only the last six, %1, and the player may read it otherwise</source>
        <translation>
            <numerusform>В цвете %n шестнадцатеричная цифра, а не шесть: просмотр берёт только последние шесть, %1, а плеер может прочесть его иначе</numerusform>
            <numerusform>В цвете %n шестнадцатеричные цифры, а не шесть: просмотр берёт только последние шесть, %1, а плеер может прочесть его иначе</numerusform>
            <numerusform>В цвете %n шестнадцатеричных цифр, а не шесть: просмотр берёт только последние шесть, %1, а плеер может прочесть его иначе</numerusform>
        </translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл</translation>
    </message>
    <message>
        <source>The phone reads &quot;%1&quot; as %2, the tuning window as %3: a save from the tuning window writes what it shows</source>
        <translation>Телефон читает «%1» как «%2», окно настройки — как «%3»: сохранение из окна настройки запишет то, что оно показывает</translation>
    </message>
    <message>
        <source>selects no choice</source>
        <translation>не выбирает ни один вариант</translation>
    </message>
    <message>
        <source>selects its choice %1 and a save from it writes &quot;%1&quot;</source>
        <translation>выбирает свой вариант %1, и сохранение из него запишет «%1»</translation>
    </message>
    <message>
        <source>The time field shows no time for &quot;%1&quot;; the tuning window %2</source>
        <translation>Поле времени не показывает время при «%1»; окно настройки %2</translation>
    </message>
    <message>
        <source>The caption file is UTF-8, but the player reads captions as Windows-1251 and may show them otherwise: this line shows here as &quot;%1&quot;, read as Windows-1251 it is &quot;%2&quot;</source>
        <translation>Файл надписей в UTF-8, а плеер читает надписи как Windows-1251 и может показать их иначе: эта строка здесь выглядит как «%1», в Windows-1251 это «%2»</translation>
    </message>
    <message>
        <source>%1 holds a %2 picture, not what its name says; it is read all the same</source>
        <translation>%1 содержит картинку %2, а не то, что говорит имя; она всё равно читается</translation>
    </message>
    <message numerus="yes">
        <source>%n pixels of %1 have the key colour %2 of its bottom-left pixel and vanish on the phone (the first at %3, %4; all within %5, %6 to %7, %8)</source>
        <translation>
            <numerusform>%n пиксель %1 имеет ключевой цвет %2 его левого нижнего пикселя и исчезает на телефоне (первый в %3, %4; все в пределах от %5, %6 до %7, %8)</numerusform>
            <numerusform>%n пикселя %1 имеют ключевой цвет %2 его левого нижнего пикселя и исчезают на телефоне (первый в %3, %4; все в пределах от %5, %6 до %7, %8)</numerusform>
            <numerusform>%n пикселей %1 имеют ключевой цвет %2 его левого нижнего пикселя и исчезают на телефоне (первый в %3, %4; все в пределах от %5, %6 до %7, %8)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (it is given no room: %2x%3)</source>
        <translation>%1 (ему не дано места: %2x%3)</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n of its pixels off the screen)</source>
        <translation>
            <numerusform>%1 (%n его пиксель за пределами экрана)</numerusform>
            <numerusform>%1 (%n его пикселя за пределами экрана)</numerusform>
            <numerusform>%1 (%n его пикселей за пределами экрана)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is given no room and shows nothing: its place is %2x%3 pixels</source>
        <translation>%1 не получает места и ничего не показывает: его место %2x%3</translation>
    </message>
    <message>
        <source>the text layer (%1x%2)</source>
        <translation>слоя текста (%1x%2)</translation>
    </message>
    <message>
        <source>the soft bar</source>
        <translation>панели софт-клавиш</translation>
    </message>
    <message numerus="yes">
        <source>the text &quot;%1&quot; (none of its %n pixels on %2)</source>
        <translation>
            <numerusform>текст «%1» (ни один из его %n пикселя не лежит в пределах %2)</numerusform>
            <numerusform>текст «%1» (ни один из его %n пикселей не лежит в пределах %2)</numerusform>
            <numerusform>текст «%1» (ни один из его %n пикселей не лежит в пределах %2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the text &quot;%1&quot; (%2 of its %n pixels off %3)</source>
        <translation>
            <numerusform>текст «%1» (%2 из его %n пикселя за пределами %3)</numerusform>
            <numerusform>текст «%1» (%2 из его %n пикселей за пределами %3)</numerusform>
            <numerusform>текст «%1» (%2 из его %n пикселей за пределами %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>nothing of them differs from what lies beneath</source>
        <translation>ничто в них не отличается от того, что лежит под ними</translation>
    </message>
    <message>
        <source>The background is %1x%2, larger than the %3x%4 screen area of the %5: only its top-left %3x%4 pixels show</source>
        <translation>Фон %1x%2, больше области экрана %3x%4 в %5: видна только его левая верхняя часть %3x%4</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; puts out of sight: %2 (on screens %3)</source>
        <translation>Значение «%1» убирает из виду: %2 (на экранах %3)</translation>
    </message>
    <message>
        <source>Soft-key labels run past the soft bar&apos;s edges and are cut there: %1 (on screens %2)</source>
        <translation>Подписи софт-клавиш выходят за края панели софт-клавиш и обрезаются: %1 (на экранах %2)</translation>
    </message>
    <message>
        <source>Texts run past the sides of the screen: %1 (on screens %2)</source>
        <translation>Тексты выходят за боковые края экрана: %1 (на экранах %2)</translation>
    </message>
    <message>
        <source>Texts land below the text layer, which ends where the soft bar begins: %1 (on screens %2)</source>
        <translation>Тексты попадают ниже слоя текста, который кончается там, где начинается панель софт-клавиш: %1 (на экранах %2)</translation>
    </message>
    <message>
        <source>Texts land off the screen, pushed down by the title bar&apos;s height: %1 (on screens %2)</source>
        <translation>Тексты попадают за пределы экрана, сдвинутые вниз высотой полосы заголовка: %1 (на экранах %2)</translation>
    </message>
    <message>
        <source>%1 (it stands %2x%3 over a picture of %4x%5)</source>
        <translation>%1 (он занимает %2x%3 над картинкой %4x%5)</translation>
    </message>
    <message>
        <source>its data is damaged: %1</source>
        <translation>его данные повреждены: %1</translation>
    </message>
</context>
<context>
    <name>lsp::ProblemsWindow</name>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="19"/>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="25"/>
        <source>Severity</source>
        <translation>Важность</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="25"/>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="25"/>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="25"/>
        <source>Problem</source>
        <translation>Проблема</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="64"/>
        <source>note</source>
        <translation>заметка</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="67"/>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="70"/>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="89"/>
        <source>Problems: %1, %2, %3</source>
        <translation>Проблемы: %1, %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n ошибка</numerusform>
            <numerusform>%n ошибки</numerusform>
            <numerusform>%n ошибок</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n предупреждение</numerusform>
            <numerusform>%n предупреждения</numerusform>
            <numerusform>%n предупреждений</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n заметка</numerusform>
            <numerusform>%n заметки</numerusform>
            <numerusform>%n заметок</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="92"/>
        <location filename="../src/app/problemswindow.cpp" line="277"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="257"/>
        <source>Show in the tuning window</source>
        <translation>Показать в окне настройки</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="260"/>
        <source>Select on the workbench</source>
        <translation>Выделить в правке позиций</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="263"/>
        <source>Outline on the phone</source>
        <translation>Обвести на телефоне</translation>
    </message>
    <message>
        <location filename="../src/app/problemswindow.cpp" line="266"/>
        <source>Show in folder</source>
        <translation>Показать в папке</translation>
    </message>
</context>
<context>
    <name>ProblemsHelp</name>
    <message>
        <location filename="../src/app/problemshelp.cpp" line="9"/>
        <source>In the Problems window (F8):
  double click       go where the problem is: the tuning window&apos;s control of
                     its line, its element on the workbench, its picture
                     outlined on the phone, or else its file&apos;s folder
  right click        each of these, &quot;Show in folder&quot; and Copy (Ctrl+C)
  a column&apos;s header  sort the problems by that column</source>
        <translation>В окне «Проблемы» (F8):
  двойной щелчок     перейти туда, где проблема: к элементу окна настройки для
                     её строки, к её элементу в правке позиций, к её картинке,
                     обведённой на телефоне, или же к папке её файла
  правый щелчок      всё это, «Показать в папке» и «Копировать» (Ctrl+C)
  заголовок столбца  упорядочить проблемы по этому столбцу</translation>
    </message>
</context>
<context>
    <name>lsp::Tfrm_main</name>
    <message>
        <location filename="../src/app/tfrm_main.cpp" line="104"/>
        <source>Problems...</source>
        <translation>Проблемы...</translation>
    </message>
</context>
<context>
    <name>lsp::SkinCheck</name>
    <message>
        <source>The skin configuration file is gone</source>
        <translation>Файл настроек скина исчез</translation>
    </message>
</context>
</TS>

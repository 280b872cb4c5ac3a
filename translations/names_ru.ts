<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>lsp::DisplayNames</name>
    <message>
        <source>idle screen</source>
        <translation>экран ожидания</translation>
    </message>
    <message>
        <source>player</source>
        <translation>плеер</translation>
    </message>
    <message>
        <source>small player</source>
        <translation>малый плеер</translation>
    </message>
    <message>
        <source>file browser</source>
        <translation>обзор файлов</translation>
    </message>
    <message>
        <source>options menu</source>
        <translation>меню настроек</translation>
    </message>
    <message>
        <source>screen</source>
        <translation>экран</translation>
    </message>
    <message>
        <source>phone&apos;s status strip</source>
        <translation>строка состояния телефона</translation>
    </message>
    <message>
        <source>background picture</source>
        <translation>фоновая картинка</translation>
    </message>
    <message>
        <source>idle screen logo</source>
        <translation>логотип экрана ожидания</translation>
    </message>
    <message>
        <source>idle screen forward icon</source>
        <translation>значок перемотки вперёд на экране ожидания</translation>
    </message>
    <message>
        <source>title bar</source>
        <translation>полоса заголовка</translation>
    </message>
    <message>
        <source>scroll bar, upper part</source>
        <translation>полоса прокрутки, верхняя часть</translation>
    </message>
    <message>
        <source>scroll bar, lower part</source>
        <translation>полоса прокрутки, нижняя часть</translation>
    </message>
    <message>
        <source>status strip icon while playing</source>
        <translation>значок строки состояния при воспроизведении</translation>
    </message>
    <message>
        <source>status strip icon while paused</source>
        <translation>значок строки состояния на паузе</translation>
    </message>
    <message>
        <source>idle screen icon while playing</source>
        <translation>значок экрана ожидания при воспроизведении</translation>
    </message>
    <message>
        <source>idle screen icon while paused</source>
        <translation>значок экрана ожидания на паузе</translation>
    </message>
    <message>
        <source>idle screen rewind icon</source>
        <translation>значок перемотки назад на экране ожидания</translation>
    </message>
    <message>
        <source>soft bar</source>
        <translation>панель софт-клавиш</translation>
    </message>
    <message>
        <source>menu icon</source>
        <translation>значок меню</translation>
    </message>
    <message>
        <source>left soft key held</source>
        <translation>нажатая левая софт-клавиша</translation>
    </message>
    <message>
        <source>right soft key held</source>
        <translation>нажатая правая софт-клавиша</translation>
    </message>
    <message>
        <source>menu icon held</source>
        <translation>нажатый значок меню</translation>
    </message>
    <message>
        <source>notify bar</source>
        <translation>панель уведомлений</translation>
    </message>
    <message>
        <source>selection bar of a list</source>
        <translation>полоса выделения списка</translation>
    </message>
    <message>
        <source>playlist selection mark</source>
        <translation>метка выделения в списке воспроизведения</translation>
    </message>
    <message>
        <source>list icon: folder</source>
        <translation>значок списка: папка</translation>
    </message>
    <message>
        <source>list icon: file</source>
        <translation>значок списка: файл</translation>
    </message>
    <message>
        <source>list icon: picture</source>
        <translation>значок списка: картинка</translation>
    </message>
    <message>
        <source>list icon: text</source>
        <translation>значок списка: текст</translation>
    </message>
    <message>
        <source>notify bar icon while playing</source>
        <translation>значок панели уведомлений при воспроизведении</translation>
    </message>
    <message>
        <source>player&apos;s play-state icon</source>
        <translation>значок состояния воспроизведения в плеере</translation>
    </message>
    <message>
        <source>list icon: music</source>
        <translation>значок списка: музыка</translation>
    </message>
    <message>
        <source>notify bar icon while paused</source>
        <translation>значок панели уведомлений на паузе</translation>
    </message>
    <message>
        <source>check mark, list row 1</source>
        <translation>галочка, строка списка 1</translation>
    </message>
    <message>
        <source>check mark, list row 2</source>
        <translation>галочка, строка списка 2</translation>
    </message>
    <message>
        <source>check mark, list row 3</source>
        <translation>галочка, строка списка 3</translation>
    </message>
    <message>
        <source>text layer</source>
        <translation>слой текста</translation>
    </message>
</context>
</TS>

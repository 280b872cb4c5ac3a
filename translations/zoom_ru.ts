<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Zoom</name>
    <message>
        <source>With --render, --shots or --storyboard: make every pixel of the phone an &lt;n&gt; x &lt;n&gt; block (n from 1 to %1).</source>
        <translation>С --render, --shots или --storyboard: сделать каждый пиксель телефона блоком &lt;n&gt; x &lt;n&gt; (n от 1 до %1).</translation>
    </message>
    <message>
        <source>In the window (a right click on the phone opens its menu):
  F8                 Problems: the skin&apos;s problems, as --check lists them
  Ctrl++             Zoom: the screen area in a window of its own
In the zoom window:
  Ctrl++, Ctrl+-     zoom in, zoom out (1x to 8x; or the wheel with Ctrl)
  Ctrl+0             1x
  Ctrl+G             one-pixel grid, from 4x
  Ctrl+C, Ctrl+click copy the colour under the pointer as the skin writes it
  Esc                close</source>
        <translation>В окне (правый щелчок по телефону открывает его меню):
  F8                 Проблемы: проблемы скина, как их перечисляет --check
  Ctrl++             Лупа: область экрана в отдельном окне
В окне лупы:
  Ctrl++, Ctrl+-     крупнее, мельче (от 1x до 8x; или колесо с Ctrl)
  Ctrl+0             1x
  Ctrl+G             сетка в один пиксель, начиная с 4x
  Ctrl+C, Ctrl+щелчок скопировать цвет под указателем так, как его пишет скин
  Esc                закрыть</translation>
    </message>
    <message>
        <source>--zoom goes with --render, --shots or --storyboard.</source>
        <translation>--zoom используется вместе с --render, --shots или --storyboard.</translation>
    </message>
    <message>
        <source>--zoom takes a whole number from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--zoom принимает целое число от 1 до %1, а не «%2».</translation>
    </message>
</context>
<context>
    <name>lsp::Tfrm_main</name>
    <message>
        <source>Zoom</source>
        <translation>Лупа</translation>
    </message>
</context>
<context>
    <name>lsp::ZoomWindow</name>
    <message>
        <source>line %1 (“%2”)</source>
        <translation>строка %1 («%2»)</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Крупнее</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Мельче</translation>
    </message>
    <message>
        <source>Actual size (1x)</source>
        <translation>Исходный размер (1x)</translation>
    </message>
    <message>
        <source>Pixel grid (from 4x)</source>
        <translation>Сетка пикселей (с 4x)</translation>
    </message>
    <message>
        <source>Copy colour</source>
        <translation>Копировать цвет</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Zoom %1x</source>
        <translation>Лупа %1x</translation>
    </message>
    <message>
        <source>Point at a pixel to read it; Ctrl+C or a click with Ctrl copies its colour.</source>
        <translation>Наведите указатель на пиксель, чтобы прочесть его; Ctrl+C или щелчок с Ctrl копирует его цвет.</translation>
    </message>
    <message>
        <source>Copied %1.</source>
        <translation>Скопировано: %1.</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1, y %2</translation>
    </message>
    <message>
        <source>window background</source>
        <translation>фон окна</translation>
    </message>
    <message>
        <source>%1 at %2, %3</source>
        <translation>%1, точка %2, %3</translation>
    </message>
    <message>
        <source>%1 from %2 at %3, %4</source>
        <translation>%1 из %2, точка %3, %4</translation>
    </message>
    <message>
        <source>text “%1”</source>
        <translation>текст «%1»</translation>
    </message>
    <message>
        <source>at a fixed place</source>
        <translation>на постоянном месте</translation>
    </message>
    <message>
        <source>placed by %1</source>
        <translation>место задаёт %1</translation>
    </message>
    <message>
        <source>colour from %1</source>
        <translation>цвет из %1</translation>
    </message>
</context>
</TS>

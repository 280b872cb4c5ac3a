<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ru_RU">
  <context>
    <name>PositionLines</name>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="33" />
      <location filename="../src/editing/positionlines.cpp" line="37" />
      <location filename="../src/editing/positionlines.cpp" line="43" />
      <source>x</source>
      <translation>x</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="33" />
      <source>width</source>
      <translation>ширина</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="33" />
      <location filename="../src/editing/positionlines.cpp" line="37" />
      <source>y</source>
      <translation>y</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="36" />
      <source>height</source>
      <translation>высота</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="36" />
      <source>Notify bar height</source>
      <translation>Высота панели уведомлений</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="37" />
      <source>Play-state icon</source>
      <translation>Значок состояния воспроизведения</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="38" />
      <source>Artist field</source>
      <translation>Поле исполнителя</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="39" />
      <source>Song field</source>
      <translation>Поле песни</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="40" />
      <source>Time/Volume field</source>
      <translation>Поле времени/громкости</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="41" />
      <source>Counter field</source>
      <translation>Поле счётчика</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="42" />
      <source>distance</source>
      <translation>расстояние</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="42" />
      <source>Playlist below the notify bar</source>
      <translation>Список воспроизведения под панелью уведомлений</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="43" />
      <source>Playlist texts</source>
      <translation>Тексты списка воспроизведения</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="44" />
      <source>left</source>
      <translation>слева</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="44" />
      <source>right</source>
      <translation>справа</translation>
    </message>
    <message>
      <location filename="../src/editing/positionlines.cpp" line="44" />
      <source>Selection bar margins</source>
      <translation>Поля полосы выделения</translation>
    </message>
    <message>
      <location filename="../src/editing/movableelements.cpp" line="92" />
      <source>Playlist</source>
      <translation>Список воспроизведения</translation>
    </message>
  </context>
  <context>
    <name>lsp::PositionsPanel</name>
    <message>
      <location filename="../src/app/positionspanel.cpp" line="40" />
      <source>Player</source>
      <translation>Плеер</translation>
    </message>
    <message>
      <location filename="../src/app/positionspanel.cpp" line="41" />
      <source>Small player over the list</source>
      <translation>Малый плеер над списком</translation>
    </message>
    <message>
      <location filename="../src/app/positionspanel.cpp" line="42" />
      <source>File browser</source>
      <translation>Обзор файлов</translation>
    </message>
    <message>
      <location filename="../src/app/positionspanel.cpp" line="43" />
      <source>Options</source>
      <translation>Настройки</translation>
    </message>
    <message>
      <location filename="../src/app/positionspanel.cpp" line="60" />
      <source>Line %1, %2</source>
      <translation>Строка %1, %2</translation>
    </message>
    <message>
      <location filename="../src/app/positionspanel.cpp" line="67" />
      <source>%1  %2</source>
      <translation>%1  %2</translation>
    </message>
    <message>
      <location filename="../src/app/positionspanel.cpp" line="68" />
      <source>Line %1 of the configuration</source>
      <translation>Строка %1 конфигурации</translation>
    </message>
    <message>
      <location filename="../src/app/positionspanel.cpp" line="117" />
      <source>Set %1</source>
      <translation>Изменение: %1</translation>
    </message>
  </context>
  <context>
    <name>lsp::PreviewTuning</name>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="33" />
      <source>Revert to file</source>
      <translation>Вернуть как в файле</translation>
    </message>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="38" />
      <source>Undo</source>
      <translation>Отменить</translation>
    </message>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="40" />
      <source>Redo</source>
      <translation>Повторить</translation>
    </message>
  </context>
  <context>
    <name>lsp::Tfrm_main</name>
    <message>
      <location filename="../src/app/tfrm_main.cpp" line="114" />
      <source>Edit positions</source>
      <translation>Правка позиций</translation>
    </message>
  </context>
  <context>
    <name>lsp::Tfrm_tune</name>
    <message>
      <location filename="../src/tuning/tfrm_tune.cpp" line="444" />
      <source>Colour</source>
      <translation>Цвет</translation>
    </message>
    <message>
      <location filename="../src/tuning/tfrm_tune.cpp" line="450" />
      <source>Option</source>
      <translation>Параметр</translation>
    </message>
  </context>
  <context>
    <name>lsp::ZoomView</name>
    <message>
      <location filename="../src/app/zoomview.cpp" line="205" />
      <location filename="../src/app/zoomview.cpp" line="274" />
      <source>Move %1</source>
      <translation>Перемещение: %1</translation>
    </message>
    <message>
      <location filename="../src/app/zoomview.cpp" line="274" />
      <source>Resize %1</source>
      <translation>Ширина: %1</translation>
    </message>
  </context>
  <context>
    <name>lsp::ZoomWindow</name>
    <message>
      <location filename="../src/app/zoomwindow.cpp" line="90" />
      <source>Edit positions</source>
      <translation>Правка позиций</translation>
    </message>
    <message>
      <location filename="../src/app/zoomwindow.cpp" line="92" />
      <source>Positions panel</source>
      <translation>Панель позиций</translation>
    </message>
    <message>
      <location filename="../src/app/zoomwindow.cpp" line="96" />
      <source>Revert to file</source>
      <translation>Вернуть как в файле</translation>
    </message>
    <message>
      <location filename="../src/app/zoomwindow.cpp" line="241" />
      <source>%1, %2</source>
      <translation>%1, %2</translation>
    </message>
  </context>
  <context>
    <name>Workbench</name>
    <message>
      <location filename="../src/app/commandline.cpp" line="59" />
      <source>Positions (the phone's menu, the zoom window's menu and its panel):
  Ctrl+E             edit positions: drag an outlined element, its right edge
                     for a width; arrows move the selected one by 1, with
                     Shift by 10
  Ctrl+P             the positions panel beside the zoom window's picture
  Ctrl+Z, Ctrl+Shift+Z  undo, redo every tuning change (every window)
</source>
      <translation>Позиции (меню телефона, меню лупы и её панель):
  Ctrl+E             правка позиций: перетаскивайте обведённый элемент, его
                     правый край меняет ширину; стрелки сдвигают выбранный
                     на 1, с Shift на 10
  Ctrl+P             панель позиций рядом с картинкой лупы
  Ctrl+Z, Ctrl+Shift+Z  отмена и повтор любого изменения настройки (в каждом окне)
</translation>
    </message>
  </context>
</TS>
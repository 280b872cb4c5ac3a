<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>Saving</name>
    <message>
      <location filename="../src/app/commandline.cpp" line="206" />
      <source>Saving (the main, tuning and zoom windows, the positions panel):
  Ctrl+S             save the skin: asks first, keeps the first version as
                     a backup, keeps what another program changed meanwhile
  a window closed with changes not saved asks: save, discard or cancel
</source>
      <translation>Сохранение (главное окно, окно настройки, лупа, панель позиций):
  Ctrl+S             сохранить скин: сначала спрашивает, первую версию хранит
                     как резервную копию, сохраняет сделанное тем временем
                     другой программой
  окно, закрываемое с несохранёнными изменениями, спрашивает: сохранить,
  не сохранять или отменить
</translation>
    </message>
  </context>
  <context>
    <name>lsp::PreviewTuning</name>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="68" />
      <source>Changed both here and in the file on disk since it was loaded:</source>
      <translation>Изменено и здесь, и в файле на диске после его загрузки:</translation>
    </message>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="62" />
      <source>line %1: here "%2", on disk "%3"</source>
      <translation>строка %1: здесь «%2», на диске «%3»</translation>
    </message>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="70" />
      <source>Save the values set here? No keeps the file's values for these lines.</source>
      <translation>Сохранить значения, заданные здесь? «Нет» оставит для этих строк значения из файла.</translation>
    </message>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="84" />
      <source>the tuning window and the positions</source>
      <translation>окна настройки и позиций</translation>
    </message>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="86" />
      <source>the positions</source>
      <translation>позиций</translation>
    </message>
    <message>
      <location filename="../src/editing/previewtuning.cpp" line="88" />
      <source>the tuning window</source>
      <translation>окна настройки</translation>
    </message>
  </context>
  <context>
    <name>lsp::SkinReloader</name>
    <message>
      <location filename="../src/watch/skinreloader.cpp" line="161" />
      <source>Load %1 again and replace the unsaved changes of %2?</source>
      <translation>Загрузить %1 заново и заменить несохранённые изменения %2?</translation>
    </message>
    <message>
      <location filename="../src/watch/skinreloader.cpp" line="162" />
      <source>%1 changed on disk. Replace the unsaved changes of %2 with it?</source>
      <translation>%1 изменён на диске. Заменить им несохранённые изменения %2?</translation>
    </message>
  </context>
  <context>
    <name>lsp::Tfrm_main</name>
    <message>
      <location filename="../src/app/tfrm_main.cpp" line="160" />
      <source>Save</source>
      <translation>Сохранить</translation>
    </message>
    <message>
      <location filename="../src/app/tfrm_main.cpp" line="300" />
      <source>The changes of %1 are not saved in %2. Save them before closing?</source>
      <translation>Изменения %1 не сохранены в %2. Сохранить их перед закрытием?</translation>
    </message>
    <message>
      <location filename="../src/app/tfrm_main.cpp" line="350" />
      <source>%1 no longer exists: nothing was saved.</source>
      <translation>%1 больше не существует: ничего не сохранено.</translation>
    </message>
  </context>
  <context>
    <name>lsp::Tfrm_tune</name>
    <message>
      <location filename="../src/tuning/tfrm_tune.cpp" line="100" />
      <source>Save</source>
      <translation>Сохранить</translation>
    </message>
  </context>
  <context>
    <name>lsp::ZoomWindow</name>
    <message>
      <location filename="../src/app/zoomwindow.cpp" line="98" />
      <source>Save</source>
      <translation>Сохранить</translation>
    </message>
  </context>
</TS>

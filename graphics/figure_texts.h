/*
 * Each text is an inline constant, so every file that includes this header shares one definition
 * of it.
 */
#pragma once
// Refusal texts and change captions of figures, figure sets and figure
// attributes.

// Refusals.
inline constexpr const char* FigureTooManyBeginUpdatesText = "Слишком много вложенных вызовов BeginUpdate";
inline constexpr const char* FigureEndUpdateWithoutBeginText =
    "Невозможно вызвать метод EndUpdate без предшествующего вызова BeginUpdate";
// Thrown by each change that a read-only TFigureSet refuses, including Clear on a set that has
// figures.
inline constexpr const char* FigureSetReadOnlyText = "Набор фигур не может быть изменён";
inline constexpr const char* FigureProtectedText = "Фигура защищена от изменений";
inline constexpr const char* FigureOtherClassText = "Нельзя скопировать параметры из фигуры другого типа";
inline constexpr const char* FigureSetEndUpdateWithoutBeginText =
    "Метод EndUpdate не может быть вызван без предварительного вызова BeginUpdate";
inline constexpr const char* FigureNotInSetText = "Удаляемая фигура не входит в данный набор фигур";
inline constexpr const char* FigureClassMissingText = "FigureClass не задан";
inline constexpr const char* FigureAttrsNotSupportedText = "Стандартные атрибуты Attrs не поддерживаются";

// Change captions, which name the undo blocks.
inline constexpr const char* AssignFigureCaption = "Копирование параметров фигуры";
inline constexpr const char* CloneFigureCaption = "Создание копии фигуры";
inline constexpr const char* AddFigureCaption = "Добавление новой фигуры";
inline constexpr const char* DeleteFigureCaption = "Удаление фигуры";
inline constexpr const char* MoveFigureCaption = "Изменение порядка фигур";
inline constexpr const char* ExchangeFiguresCaption = "Обмен фигур местами";
inline constexpr const char* ClearFiguresCaption = "Удаление всех фигур";
// The captions from here down name attribute changes. TFigureAttr uses the first two, for a new
// data type and for a loaded record. TFigureAttrs uses those for adding, deleting and loading its
// list.
inline constexpr const char* AttrDataTypeCaption = "Изменение типа данных в атрибуте";
inline constexpr const char* LoadAttrCaption = "Загрузка параметров атрибута";
inline constexpr const char* AddAttrCaption = "Добавление атрибута";
inline constexpr const char* DeleteAttrCaption = "Удаление атрибута";
inline constexpr const char* ClearAttrsCaption = "Удаление всех атрибутов";
inline constexpr const char* LoadAttrsCaption = "Загрузка параметров атрибутов";

// The application object sets the whole process locale from the environment;
// under ru_RU the C library would then print and read numbers with a decimal
// comma, which the file formats we write and read do not allow. Numbers the
// user sees come from QLocale::system(), which this does not touch.
#pragma once

namespace ui {

// Call right after the application object is constructed.
void keepCNumbersInCLibrary();

}  // namespace ui

// The program: the main window first, then the hidden test window, then the
// event loop until the main window closes.
#include "TerbaApplication.h"
#include "TfmControl.h"
#include "TfmTERBA.h"
#include "export/SafeFile.h"

int main(int argc, char** argv) {
    exportx::ignoreFileSizeSignal();
    TerbaApplication app(argc, argv);
    TfmTERBA fmTERBA;
    TfmControl fmControl(&fmTERBA);
    fmTERBA.setControlWindow(&fmControl);
    fmTERBA.show();
    return app.exec();
}

// The program: the main window first, then the hidden test window, then the
// event loop until the main window closes.
#include "TerbaApplication.h"
#include "TfmTERBA.h"

#ifdef TERBA_HAVE_QUIZ
#include "TfmControl.h"
#endif

int main(int argc, char** argv) {
    TerbaApplication app(argc, argv);
    TfmTERBA fmTERBA;
#ifdef TERBA_HAVE_QUIZ
    TfmControl fmControl(&fmTERBA);
    fmTERBA.setControlWindow(&fmControl);
#endif
    fmTERBA.show();
    return app.exec();
}

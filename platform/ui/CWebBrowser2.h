// CWebBrowser2.h - the browser control of the dialogs that show pages: the web view under the name
// the dialogs use.
#pragma once

#include "ui/CUiWebView.h"

class CWebBrowser2 : public CUiWebView {};

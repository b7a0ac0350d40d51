// TOutput2Xls.cpp - the spreadsheet application left visible to the user.
#include "export/TOutput2Xls.h"

TOutput2Xls::~TOutput2Xls() {
  if (m_app)
    m_app->SetVisible(true);
  m_range.reset();
  m_sheet = nullptr;
  m_book.reset();
  m_app.reset();
}

// AcDbCurve.cpp - curves.
#include "cad/AcDbCurve.h"

VESK_DB_DEFINE_ABSTRACT_MEMBERS(AcDbCurve, AcDbEntity)

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

Acad::ErrorStatus AcDbCurve::getArea(double&) const { return Acad::eNotApplicable; }

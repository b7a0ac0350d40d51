// ChartTypeLib.cpp - the type library CHARTSERVERLib as tables: identity, records, enumerations,
// coclasses and the interfaces with their members in vtable order, dispatch ids and parameters as
// the library spells them (misspellings included: clients bind to these names).
#include "ChartTypeLib.h"

namespace {
// clang-format off

const InterfaceTable kISObject = {"ISObject", MakeGuid("{D8C5A43F-6850-44AB-9852-46A03F795FEE}"), nullptr, "ISObject Interface", {
    {1, "SetObjectHandle", {{"unsigned int*", "hObj"}}, ""},
    {2, "GetObjectHandle", {{"unsigned int**", "hObj"}}, ""},
}};

const InterfaceTable kISGraphObject = {"ISGraphObject", MakeGuid("{40C4BE95-C0C1-4FD5-8F9D-E15060E25B62}"), &kISObject, "ISGraphObject Interface", {
    {5, "SetRect", {{"tagRECT*", "pRect"}}, ""},
    {6, "GetRect", {{"tagRECT*", "pRect"}}, ""},
    {7, "SetSelected", {{"long", "bValue"}}, ""},
    {8, "GetSelected", {{"long*", "pbValue"}}, ""},
    {9, "SetVisible", {{"long", "bValue"}}, ""},
    {10, "GetVisible", {{"long*", "pbValue"}}, ""},
    {11, "SetColor", {{"unsigned long", "color"}}, ""},
    {12, "GetColor", {{"unsigned long*", "pColor"}}, ""},
    {13, "GetGraph", {{"IDispatch**", "pGraph"}}, ""},
}};

const InterfaceTable kISGraphAxis = {"ISGraphAxis", MakeGuid("{053D3815-35DD-4489-B913-E7A4A36E6DE4}"), &kISGraphObject, "ISGraphAxis Interface", {
    {21, "SetAxisType", {{"EAxisType", "type"}}, ""},
    {22, "GetAxisType", {{"EAxisType*", "pType"}}, ""},
    {23, "SetShowMarker", {{"long", "bValue"}}, ""},
    {24, "GetShowMarker", {{"long*", "pbValue"}}, ""},
    {25, "SetDateTime", {{"long", "bValue"}}, ""},
    {26, "GetDateTime", {{"long*", "pbValue"}}, ""},
    {27, "SetShowGrid", {{"long", "bValue"}}, ""},
    {28, "GetShowGrid", {{"long*", "pbValue"}}, ""},
    {29, "SetAutoScale", {{"long", "bValue"}}, ""},
    {30, "GetAutoScale", {{"long*", "pbValue"}}, ""},
    {31, "SetArcSize", {{"int", "nValue"}}, ""},
    {32, "GetArcSize", {{"int*", "pnValue"}}, ""},
    {33, "SetMarkerSize", {{"int", "nValue"}}, ""},
    {34, "GetMarkerSize", {{"int*", "pnValue"}}, ""},
    {35, "SetTickSize", {{"int", "nValue"}}, ""},
    {36, "GetTickSize", {{"int*", "pnValue"}}, ""},
    {37, "SetGridStyle", {{"unsigned int", "nValue"}}, ""},
    {38, "GetGridStyle", {{"unsigned int*", "pnValue"}}, ""},
    {39, "SetLabel", {{"BSTR", "bstrValue"}}, ""},
    {40, "GetLabel", {{"BSTR*", "pbstrValue"}}, ""},
    {41, "SetDisplayFmt", {{"BSTR", "bstrValue"}}, ""},
    {42, "GetDisplayFmt", {{"BSTR*", "pbstrValue"}}, ""},
    {43, "SetGridColor", {{"unsigned long", "color"}}, ""},
    {44, "GetGridColor", {{"unsigned long*", "pColor"}}, ""},
    {45, "SetPlacement", {{"EAxisPlacement", "placement"}}, ""},
    {46, "GetPlacement", {{"EAxisPlacement*", "pPlacement"}}, ""},
    {47, "GetAxisMarkerCount", {{"long*", "pValue"}}, ""},
    {48, "GetValueForPos", {{"int", "nPos"}, {"double*", "pValue"}}, ""},
    {49, "SetAxisMarker", {{"int", "nMarker"}, {"double", "fValue"}, {"unsigned long", "crColor"}, {"unsigned int", "nStyle"}}, ""},
    {50, "SetMaskerLabel", {{"int", "nPos"}, {"BSTR", "bstrValue"}}, ""},
    {51, "SetColorRange", {{"int", "nRange"}, {"double", "fMin"}, {"double", "fMax"}, {"unsigned long", "crMinColor"}, {"unsigned long", "crMaxColor"}, {"BSTR", "bstrLabel"}, {"unsigned int", "nStyle"}}, ""},
    {52, "DeleteColorRange", {{"int", "nRange"}}, ""},
    {53, "DeleteAllColorRanges", {}, ""},
}};

const InterfaceTable kISGraphLogAxis = {"ISGraphLogAxis", MakeGuid("{8AE09D08-7719-4660-A5E3-A261EB0AA41C}"), &kISGraphAxis, "ISGraphLogAxis Interface", {
    {60, "SetRange", {{"double", "fMin"}, {"double", "fMax"}}, ""},
    {61, "GetValueForPos", {{"int", "nPos"}, {"double*", "pValue"}}, ""},
    {62, "SetAxisType", {{"EAxisType", "type"}}, ""},
}};

const InterfaceTable kISGraphLabel = {"ISGraphLabel", MakeGuid("{F668D721-B480-4E38-A1B3-C2781900DA27}"), &kISGraphObject, "ISGraphLabel Interface", {
    {80, "SetFont", {{"unsigned int*", "pLogFontw"}}, "PLOGFONTW pLogFontw"},
    {81, "SetText", {{"BSTR", "pText"}}, ""},
    {82, "GetText", {{"BSTR*", "pText"}}, ""},
    {83, "SetColor", {{"unsigned long", "color"}}, ""},
    {84, "GetColor", {{"unsigned long*", "pColor"}}, ""},
    {85, "SetTextColor", {{"unsigned long", "color"}}, ""},
    {86, "GetTextColor", {{"unsigned long*", "pColor"}}, ""},
    {87, "SetBorder", {{"long", "bValue"}}, ""},
    {88, "GetBorder", {{"long*", "bpValue"}}, ""},
    {89, "SetTransparent", {{"long", "bValue"}}, ""},
    {90, "GetTransparent", {{"long*", "bpValue"}}, ""},
    {91, "SetAlignment", {{"unsigned int", "value"}}, ""},
    {92, "GetAlignment", {{"unsigned int*", "pValue"}}, ""},
    {93, "SetCurve", {{"int", "value"}}, ""},
    {94, "GetCurve", {{"int*", "pValue"}}, ""},
}};

const InterfaceTable kISGraphDataSerie = {"ISGraphDataSerie", MakeGuid("{EFBDCB31-0A47-406E-B96F-906E78D0DB56}"), &kISGraphObject, "ISGraphDataSerie Interface", {
    {20, "GetGraph", {{"IDispatch**", "pRef"}}, ""},
    {21, "GetLinearTrend", {{"TDataPoint**", "pRef"}, {"long", "nPoints"}}, ""},
    {22, "GetCubicTrend", {{"TDataPoint**", "pRef"}, {"long", "nPoints"}}, ""},
    {23, "GetPolynomialTrend", {{"TDataPoint**", "pRef"}, {"int", "nDegree"}, {"int", "nPoints"}}, ""},
    {24, "GetSimpleMovingAverage", {{"TDataPoint**", "pRef"}, {"int", "span"}}, ""},
    {25, "GetExponentialMovingAverage", {{"TDataPoint**", "pRef"}, {"int", "span"}}, ""},
    {26, "GetLinearMovingAverage", {{"TDataPoint**", "pRef"}, {"int", "span"}}, ""},
    {27, "GetTriangularMovingAverage", {{"TDataPoint**", "pRef"}, {"int", "span"}}, ""},
    {28, "GetSineWeightedMovingAverage", {{"TDataPoint**", "pRef"}, {"int", "span"}}, ""},
    {29, "SetLineSize", {{"int", "nValue"}}, ""},
    {30, "SetFillStyle", {{"int", "nValue"}}, ""},
    {31, "SetMarkerType", {{"int", "nValue"}}, ""},
    {32, "SetMarker", {{"int", "nValue"}}, ""},
    {33, "SetMarkerSize", {{"int", "nValue"}}, ""},
    {34, "SetShowMarker", {{"long", "bValue"}}, ""},
    {35, "SetFillColor", {{"unsigned long", "color"}}, ""},
    {36, "SetFillCurve", {{"int", "nValue"}}, ""},
    {37, "SetFillBeneath", {{"long", "bValue"}, {"int", "nValue"}}, ""},
    {38, "SetFillTransparent", {{"long", "bValue"}}, ""},
    {39, "SetLabel", {{"BSTR", "bstrText"}}, ""},
    {40, "SetType", {{"EGraphType", "type"}}, ""},
    {41, "GetCount", {{"long*", "pnValue"}}, ""},
    {42, "GetIndex", {{"int*", "pnValue"}}, ""},
    {43, "GetXAxis", {{"int*", "pnValue"}}, ""},
    {44, "GetYAxis", {{"int*", "pnValue"}}, ""},
    {45, "GetLineSize", {{"int*", "pnValue"}}, ""},
    {46, "GetFillStyle", {{"int*", "pnValue"}}, ""},
    {47, "GetMarkerType", {{"int*", "pnValue"}}, ""},
    {48, "GetMarker", {{"int*", "pnValue"}}, ""},
    {49, "GetMarkerSize", {{"int*", "pnValue"}}, ""},
    {50, "GetLineStyle", {{"unsigned int*", "pnValue"}}, ""},
    {51, "GetShowMarker", {{"long*", "pnValue"}}, ""},
    {52, "GetFillBeneath", {{"long*", "pnValue"}}, ""},
    {53, "GetFillCurve", {{"int*", "pnValue"}}, ""},
    {54, "GetFillTransparent", {{"long*", "pnValue"}}, ""},
    {55, "GetLabel", {{"BSTR*", "psVale"}}, ""},
    {56, "GetType", {{"EGraphType*", "pType"}}, ""},
    {57, "SetLineStyle", {{"unsigned int", "nValue"}}, ""},
}};

const InterfaceTable kISGraphDataNotation = {"ISGraphDataNotation", MakeGuid("{E96291DD-864F-4818-B52D-548B1E57A699}"), nullptr, "ISGraphDataNotation Interface", {
}};

const InterfaceTable kISGraphBitmap = {"ISGraphBitmap", MakeGuid("{D95EF098-A408-4854-9D85-ECA84CC0F840}"), &kISGraphObject, "ISGraphBitmap Interface", {
    {20, "SetBorder", {{"long", "bValue"}}, ""},
    {21, "SetBitmap", {{"unsigned int*", "hBitmap"}}, ""},
    {22, "GetBorder", {{"long*", "pbValue"}}, ""},
    {23, "GetBitmap", {{"unsigned int**", "hBitmap"}}, ""},
}};

const InterfaceTable kISGraph = {"ISGraph", MakeGuid("{90F21AE5-DB57-409D-885A-90CB78805E86}"), nullptr, "ISGraph Interface", {
    {1, "SetData", {{"ISGraphDataSerie**", "pSerie"}, {"TDataPoint*", "pValues"}, {"long", "nCount"}, {"int", "nCurve"}, {"int", "nXAxis"}, {"int", "nYAxis"}, {"long", "bAutoDelete"}}, ""},
    {2, "GetXAxis", {{"ISGraphAxis**", "pGraphAxis"}, {"int", "nAxis"}}, ""},
    {3, "GetYAxis", {{"ISGraphAxis**", "pGraphAxis"}, {"int", "nAxis"}}, ""},
    {4, "GetCurve", {{"ISGraphDataSerie**", "pGraphAxis"}, {"int", "nCurve"}}, ""},
    {5, "DeleteXAxis", {{"int", "nAxis"}}, ""},
    {6, "DeleteYAxis", {{"int", "nAxis"}}, ""},
    {7, "DeleteCurve", {{"int", "nCurve"}}, ""},
    {8, "InsertDataNotation", {{"int", "nCurve"}, {"int", "nIndex"}}, ""},
    {9, "AddLinearTrend", {{"ISGraphDataSerie*", "pSerie"}}, ""},
    {10, "AddCubicTrend", {{"ISGraphDataSerie*", "pSerie"}}, ""},
    {11, "GetXAxisCount", {{"int*", "pnValue"}}, ""},
    {12, "GetYAxisCount", {{"int*", "pnValue"}}, ""},
    {13, "GetCurveCount", {{"int*", "pnValue"}}, ""},
    {14, "SelectXAxis", {{"int", "nAxis"}}, ""},
    {15, "SelectYAxis", {{"int", "nAxis"}}, ""},
    {16, "SelectCurve", {{"int", "nCurve"}}, ""},
    {17, "SetGraphMargins", {{"int", "nLeft"}, {"int", "nTop"}, {"int", "nRight"}, {"int", "nBottom"}}, ""},
    {18, "SaveBitmap", {{"BSTR", "bstrText"}}, ""},
    {19, "Edit", {}, ""},
    {20, "Zoom", {}, ""},
    {21, "ResetZoom", {}, ""},
    {22, "Pan", {}, ""},
    {23, "NoOp", {}, ""},
    {24, "Cursor", {}, ""},
    {25, "Measure", {}, ""},
    {26, "ResetAll", {}, ""},
    {27, "GetZoomDepth", {{"int*", "pnValue"}}, ""},
    {28, "SetBackgroundBitmap", {{"ISGraphBitmap*", "pBitmap"}, {"unsigned int", "nFlags"}}, ""},
    {29, "InsertLabel", {{"BSTR", "bstrText"}, {"tagRECT*", "pRect"}, {"ISGraphLabel**", "pGraphLabel"}}, ""},
    {30, "InsertBitmap", {{"tagRECT*", "pRect"}, {"ISGraphBitmap*", "pBitmapin"}, {"ISGraphBitmap**", "pBitmapout"}}, ""},
    {31, "SetBackColor", {{"unsigned long", "color"}}, ""},
    {32, "SetGraphColor", {{"unsigned long", "color"}}, ""},
    {33, "SetInnerColor", {{"unsigned long", "color"}}, ""},
    {34, "SetDoubleBuffer", {{"long", "bValue"}}, ""},
    {35, "SetShowLegend", {{"long", "bValue"}}, ""},
    {36, "SetInteraction", {{"long", "bValue"}}, ""},
    {37, "SetSnapCursor", {{"long", "bValue"}}, ""},
    {38, "SetLegendAlignment", {{"EAlignment", "align"}}, ""},
    {39, "SetSnapRange", {{"int", "nValue"}}, ""},
    {40, "SetPrintHeader", {{"BSTR", "bstrText"}}, ""},
    {41, "SetPrintFooter", {{"BSTR", "bstrText"}}, ""},
    {42, "SetCursor", {{"long", "x"}, {"long", "y"}}, ""},
    {43, "SetCursorFlags", {{"unsigned int", "nFlags"}}, ""},
    {44, "Autoscale", {{"int", "nXAxis"}, {"int", "nYAxis"}, {"int", "nCurve"}}, ""},
    {45, "DeleteMeasures", {}, ""},
    {46, "ForceSnap", {{"int", "nCurve"}}, ""},
    {47, "GetBackColor", {{"unsigned long*", "pColor"}}, ""},
    {48, "GetGraphColor", {{"unsigned long*", "pColor"}}, ""},
    {49, "GetInnerColor", {{"unsigned long*", "pColor"}}, ""},
    {50, "GetDoubleBuffer", {{"long*", "pbValue"}}, ""},
    {51, "GetShowLegend", {{"long*", "pbValue"}}, ""},
    {52, "GetInteraction", {{"long*", "pbValue"}}, ""},
    {53, "GetSnapCursor", {{"long*", "pbValue"}}, ""},
    {54, "GetLegendAlignment", {{"EAlignment*", "pAalign"}}, ""},
    {55, "GetSnapRange", {{"int*", "pnValue"}}, ""},
    {56, "GetCursor", {{"long*", "px"}, {"long*", "py"}}, ""},
    {57, "GetOperation", {{"EOperation*", "peop"}}, ""},
    {58, "GetCursorAbsolute", {{"int", "nCurve"}, {"TDataPoint*", "pPoint"}}, ""},
    {59, "SetCursorAbsolute", {{"int", "nCurve"}, {"TDataPoint*", "pPoint"}, {"long", "bForceVisible"}}, ""},
    {60, "Save", {{"BSTR", "bstrFile"}, {"unsigned int", "nFlags"}}, ""},
    {61, "Load", {{"BSTR", "bstrFile"}}, ""},
    {62, "Create", {{"BSTR", "bstrCaption"}, {"tagRECT*", "rect"}, {"wireHWND", "hWnd"}, {"unsigned int", "nID"}}, "method Create"},
    {63, "Invalidate", {{"long", "bErase"}}, "method Invalidate"},
    {64, "PostMessage", {{"unsigned int", "message"}, {"UINT_PTR", "wParam"}, {"LONG_PTR", "lParam"}}, "method no use now"},
    {65, "SendMessage", {{"unsigned int", "message"}, {"UINT_PTR", "wParam"}, {"LONG_PTR", "lParam"}}, "method no use now"},
    {66, "GetHandle", {{"wireHWND*", "phWnd"}}, "method no use now"},
    {67, "GetXGraphMsgInfo", {{"XGRAPH_MSG", "nMsg"}, {"BSTR", "bstrCaption"}}, ""},
    {68, "GetXGraphPersistInfo", {{"XGRAPH_PERSIST", "nMsg"}, {"BSTR", "bstrCaption"}}, ""},
    {69, "GetXGraphXgcInfo", {{"XGRAPH_XGC", "nMsg"}, {"BSTR", "bstrCaption"}}, ""},
}};

const InterfaceTable kIChart2d = {"IChart2d", MakeGuid("{ECE4272A-8D64-4BB9-A23E-A12A14C194D9}"), nullptr, "IChart2d Interface", {
    {1, "ShowGraphLegend", {{"long", "legend"}}, "method ShowGraphLegend"},
    {2, "GetGraphLegendTextColor", {{"unsigned long*", "color"}}, "method GetGraphLegendTextColor"},
    {3, "SetGraphLegendTextColor", {{"unsigned long", "color"}}, "method SetGraphLegendTextColor"},
    {4, "GetGraphLegendBackgroundColor", {{"unsigned long*", "pColor"}}, "method GetGraphLegendBackgroundColor"},
    {5, "SetGraphLegendBackgroundColor", {{"unsigned long", "color"}}, "method SetGraphLegendBackgroundColor"},
    {6, "SetGraphLabelsColor", {{"unsigned long", "color"}}, "method SetGraphLabelsColor"},
    {7, "GetGraphLabelsColor", {{"unsigned long*", "pColor"}}, "method GetGraphLabelsColor"},
    {8, "GetGraphSubtitleColor", {{"unsigned long*", "pColor"}}, "method GetGraphSubtitleColor"},
    {9, "SetGraphSubtitleColor", {{"unsigned long", "color"}}, "method SetGraphSubtitleColor"},
    {10, "GetGraphTitleColor", {{"unsigned long*", "pColor"}}, "method GetGraphTitleColor"},
    {11, "SetGraphTitleColor", {{"unsigned long", "color"}}, "method SetGraphTitleColor"},
    {12, "GetGraphSubtitleShadow", {{"long*", "bShadow"}}, "method GetGraphSubtitleShadow"},
    {13, "SetGraphSubtitleShadow", {{"long", "bShadow"}}, "method SetGraphSubtitleShadow"},
    {14, "GetGraphTitleShadow", {{"long*", "pbShadow"}}, "method GetGraphTitleShadow"},
    {15, "SetGraphTitleShadow", {{"long", "bShadow"}}, "method SetGraphTitleShadow"},
    {16, "GetGradientFillType", {{"int*", "nType"}}, "method GetGradientFillType"},
    {17, "SetGradientFillType", {{"int", "nType"}}, "method SetGradientFillType"},
    {18, "SetGraphGradientColors", {{"unsigned long", "col1"}, {"unsigned long", "col2"}}, "method SetGraphGradientColors"},
    {19, "GetGraphFillType", {{"int*", "nType"}}, "method GetGraphFillType"},
    {20, "SetGraphFillType", {{"int", "nType"}}, "method SetGraphFillType"},
    {21, "Delete2DLineGraphSeries", {{"int", "index"}}, "method Delete2DLineGraphSeries"},
    {22, "Add2DLineGraphSeries", {{"BSTR", "bstrText"}, {"unsigned long", "color"}}, "method Add2DLineGraphSeries"},
    {23, "Set2DLineGraphValue", {{"int", "segment"}, {"int", "series"}, {"int", "value"}}, "method Set2DLineGraphValue"},
    {24, "Delete2DLineGraphSegment", {{"int", "index"}}, "method Delete2DLineGraphSegment"},
    {25, "Add2DLineGraphSegment", {{"BSTR", "bstrText"}}, "method Add2DLineGraphSegment"},
    {26, "Detele2DBarGraphSeries", {{"int", "index"}}, "method Detele2DBarGraphSeries"},
    {27, "Add2DBarGraphSeries", {{"BSTR", "bstrText"}, {"unsigned long", "color"}}, "method Add2DBarGraphSeries"},
    {28, "Set2DBarGraphValue", {{"int", "segment"}, {"int", "series"}, {"int", "value"}}, "method Set2DBarGraphValue"},
    {29, "Delete2DBarGraphSegment", {{"int", "index"}}, "method Delete2DBarGraphSegment"},
    {30, "Add2DBarGraphSegment", {{"BSTR", "bstrText"}}, "method Add2DBarGraphSegment"},
    {31, "SetGraphPosition", {{"int", "x"}, {"int", "y"}}, "method SetGraphPosition"},
    {32, "SetGraphSize", {{"int", "width"}, {"int", "height"}}, "method SetGraphSize"},
    {33, "Update2DPieGraphSegment", {{"int", "index"}, {"int", "percent"}, {"unsigned long", "color"}, {"BSTR", "bstrText"}}, "method Update2DPieGraphSegment"},
    {34, "SetGraphSubtitle", {{"BSTR", "bstrsubtitle"}}, "method SetGraphSubtitle"},
    {35, "SetGraphTitle", {{"BSTR", "bstrtitle"}}, "method SetGraphTitle"},
    {36, "GetGraphBackgroundColor", {{"unsigned long*", "pColor"}}, "method GetGraphBackgroundColor"},
    {37, "SetGraphBackgroundColor", {{"unsigned long", "color"}}, "method SetGraphBackgroundColor"},
    {38, "GetGraphAnimation", {{"long*", "pbAnimation"}}, "method GetGraphAnimation"},
    {39, "SetGraphAnimation", {{"long", "animation"}, {"int", "type"}}, "method SetGraphAnimation"},
    {40, "Delete2DPieGraphSegment", {{"int", "index"}}, "method Delete2DPieGraphSegment"},
    {41, "Add2DPieGraphSegment", {{"double", "percent"}, {"unsigned long", "color"}, {"BSTR", "bstrText"}}, "method Add2DPieGraphSegment"},
    {42, "Clear2DPieGraph", {}, "method Clear2DPieGraph"},
    {43, "CreateGraph", {{"int", "type"}}, "method CreateGraph"},
    {44, "Invalidate", {{"long", "bErase"}}, "method Invalidate"},
    {45, "GetHandle", {{"wireHWND*", "phWnd"}}, "method GetHandle"},
    {46, "Create", {{"tagRECT*", "rect"}, {"wireHWND", "hWnd"}, {"unsigned int", "nID"}}, "method Create"},
}};

const InterfaceTable kIPieChart3d = {"IPieChart3d", MakeGuid("{89A56F93-B412-440B-BE54-0E9E93412BEB}"), nullptr, "IPieChart3d Interface", {
    {1, "Create", {{"BSTR", "bstrCaption"}, {"tagRECT*", "rect"}, {"wireHWND", "hWnd"}, {"unsigned int", "nID"}}, "method Create"},
    {2, "PostMessage", {{"unsigned int", "message"}, {"UINT_PTR", "wParam"}, {"LONG_PTR", "lParam"}}, "method PostMessage"},
    {3, "SendMessage", {{"unsigned int", "message"}, {"UINT_PTR", "wParam"}, {"LONG_PTR", "lParam"}}, "method SendMessage"},
    {4, "InsertItem", {{"BSTR", "bstrElement"}, {"BSTR", "bstrLabel"}, {"double", "dValue"}, {"unsigned long", "crColor"}}, "method InsertItem"},
    {5, "RemoveItem", {{"BSTR", "bstrElement"}}, "method RemoveItem"},
    {6, "RemoveItemByIndex", {{"int", "iElementID"}}, "method RemoveItemByIndex"},
    {7, "RemoveAllItem", {}, "method RemoveAllItem"},
    {8, "UpdateItemLabel", {{"VARIANT*", "pItem"}, {"BSTR", "bstrLabel"}}, "method UpdateItemLabel"},
    {9, "UpdateItemValue", {{"VARIANT*", "pItem"}, {"double", "dVal"}}, "method UpdateItemValue"},
    {10, "UpdateItemColor", {{"VARIANT*", "pItem"}, {"unsigned long", "crItem"}}, "method UpdateItemColor"},
    {11, "SetLabelFont", {{"VARIANT*", "lf"}}, "method SetLabelFont"},
    {12, "SetLabelFontName", {{"BSTR", "bstrName"}}, "method SetLabelFontName"},
    {13, "SetTitleFont", {{"VARIANT*", "lf"}}, "method SetTitleFont"},
    {14, "SetTitleFontName", {{"BSTR", "bstrName"}}, "method SetTitleFontName"},
    {15, "SetLabelBoxColor", {{"unsigned long", "crItem"}}, "method SetLabelBoxColor"},
    {16, "SetBackgrndColor", {{"unsigned long", "crItem"}}, "method SetBackgrndColor"},
    {17, "SetLabelColor", {{"unsigned long", "crLbColor"}}, "method SetLabelColor"},
    {18, "SetParentWindowColor", {{"unsigned long", "crParent"}}, "method SetParentWindowColor"},
    {19, "SetPieElementGradientLight", {{"VARIANT*", "pItem"}, {"float", "flGradientVal"}}, "method SetPieElementGradientLight"},
    {20, "SetPieElementGradientDark", {{"VARIANT*", "pItem"}, {"float", "flGradientVal"}}, "method SetPieElementGradientDark"},
    {21, "SetBackGroundGradientLight", {{"float", "flGradientVal"}}, "method SetBackGroundGradientLight"},
    {22, "SetBackGroundGradientDark", {{"float", "flGradientVal"}}, "method SetBackGroundGradientDark"},
    {23, "SetPieElementGradientDarkAll", {{"float", "flGradientVal"}}, "method SetPieElementGradientDarkAll"},
    {24, "SetPieElementGradientLightAll", {{"float", "flGradientVal"}}, "method SetPieElementGradientLightAll"},
    {25, "SetPieChartTitle", {{"BSTR", "bstrTittle"}}, "method SetPieChartTitle"},
    {26, "SetPieChartStyle", {{"int", "nChartStyle"}}, "method SetPieChartStyle"},
    {27, "SetStartAngle", {{"float", "flAngle"}}, "method SetStartAngle"},
    {28, "SetInclineAngle", {{"float", "flAngle"}}, "method SetInclineAngle"},
    {29, "SetDepth", {{"float", "fDepth"}}, "method SetDepth"},
    {30, "sortPiechartElements", {{"long", "bClockWise"}}, "method sortPiechartElements"},
    {31, "SortToOrginalOrder", {}, "method SortToOrginalOrder"},
    {32, "GetSelectedElement", {{"VARIANT**", "pItem"}}, "method GetSelectedElement"},
    {33, "GetPieChartItem", {{"BSTR", "bstrElement"}, {"VARIANT**", "pItem"}}, "method GetPieChartItem"},
    {34, "GetElementID", {{"BSTR", "bstrElement"}, {"int*", "nID"}}, "method GetElementID"},
    {35, "GetBackGroungGrLight", {{"float*", "flGradientVal"}}, "method GetBackGroungGrLight"},
    {36, "GetBackgroundGrDark", {{"float*", "flGradientVal"}}, "method GetBackgroundGrDark"},
    {37, "GetElementGrLight", {{"VARIANT*", "pItem"}, {"float*", "flGrLight"}}, "method GetElementGrLight"},
    {38, "GetElementGrDark", {{"VARIANT*", "pItem"}, {"float*", "flGrDark"}}, "method GetElementGrDark"},
    {39, "GetElementName", {{"VARIANT*", "pItem"}, {"BSTR*", "pbstrName"}}, "method GetElementName"},
    {40, "GetHandle", {{"wireHWND*", "phWnd"}}, "method GetHandle"},
    {41, "Invalidate", {{"long", "bErase"}}, "method Invalidate"},
}};

const CoclassTable kCoPieChart3d = {"PieChart3d", MakeGuid("{13BB52F1-4CD8-439F-B89A-0D066AFF5EBF}"), &kIPieChart3d, "PieChart3d Class"};
const CoclassTable kCoChart2d = {"Chart2d", MakeGuid("{9359379E-5EB1-4038-AEE5-BDFDC74BB95C}"), &kIChart2d, "Chart2d Class"};
const CoclassTable kCoSObject = {"SObject", MakeGuid("{431325F1-4059-42A1-B50D-972326C1234B}"), &kISObject, "SObject Class"};
const CoclassTable kCoSGraphObject = {"SGraphObject", MakeGuid("{15017D9D-F5E2-4C4F-8D73-5DDE3E10BFD3}"), &kISGraphObject, "SGraphObject Class"};
const CoclassTable kCoSGraphAxis = {"SGraphAxis", MakeGuid("{46EC9278-D7AF-478E-9FE1-F397074E8C5C}"), &kISGraphAxis, "SGraphAxis Class"};
const CoclassTable kCoSGraphLogAxis = {"SGraphLogAxis", MakeGuid("{E67EB8E1-C843-4650-81B5-BC88C4CDF9D9}"), &kISGraphLogAxis, "SGraphLogAxis Class"};
const CoclassTable kCoSGraphLabel = {"SGraphLabel", MakeGuid("{39E00815-C3C0-4715-B9AF-05460BB375DD}"), &kISGraphLabel, "SGraphLabel Class"};
const CoclassTable kCoSGraphDataSerie = {"SGraphDataSerie", MakeGuid("{8675FBC5-D1E5-47D5-9FEE-4B17086EB991}"), &kISGraphDataSerie, "SGraphDataSerie Class"};
const CoclassTable kCoSGraphDataNotation = {"SGraphDataNotation", MakeGuid("{A27FB455-91D2-4CD0-823B-A5F206A1AF55}"), &kISGraphDataNotation, "SGraphDataNotation Class"};
const CoclassTable kCoSGraphBitmap = {"SGraphBitmap", MakeGuid("{13470DB1-05EF-4021-AB22-197AF71B9B50}"), &kISGraphBitmap, "SGraphBitmap Class"};
const CoclassTable kCoSGraph = {"SGraph", MakeGuid("{43ABC0D1-4E08-40C3-9681-E30EA84142B3}"), &kISGraph, "SGraph Class"};

const TypeLibTable kLib = {
    "CHARTSERVERLib",
    MakeGuid("{6C24BE93-2D8D-4820-8FFF-AF9FC63007F8}"),
    1,
    0,
    1033,
    "ChartServer 1.0 Type Library",
    {
        {"TDataPoint", {{"double", "fXVal"}, {"double", "fYVal"}}},
        {"tagRECT", {{"long", "left"}, {"long", "top"}, {"long", "right"}, {"long", "bottom"}}},
        {"_RemotableHandle", {{"long", "fContext"}, {"__MIDL_IWinTypes_0009", "u"}}},
    },
    {
        {"EAxisType", {{"atLog", 0}, {"atLinear", 1}}},
        {"EAxisPlacement", {{"apLeft", 0}, {"apRight", 1}, {"apAutomatic", 2}}},
        {"EGraphType", {{"gtLine", 0}, {"gtScatter", 1}}},
        {"EAlignment", {{"left", 0}, {"right", 1}, {"top", 2}, {"bottom", 3}}},
        {"EOperation", {{"opNone", 0}, {"opZoom", 1}, {"opReset", 2}, {"opPan", 3}, {"opCursor", 4}, {"opMoveObject", 5},
                        {"opEditObject", 6}, {"opEditCurve", 7}, {"opMeasure", 8}}},
        {"XGRAPH_MSG", {{"XG_YAXISCLICK", 1025}, {"XG_XAXISCLICK", 1026}, {"XG_CURVECLICK", 1027}, {"XG_YAXISDBLCLICK", 1028},
                        {"XG_XAXISDBLCLICK", 1029}, {"XG_CURVEDBLCLICK", 1030}, {"XG_GRAPHDBLCLICK", 1031},
                        {"XG_RBUTTONUP", 1032}, {"XG_CURSORMOVED", 1033}, {"XG_ZOOMCHANGE", 1034}, {"XG_POINTCHANGED", 1035}}},
        {"XGRAPH_PERSIST", {{"PERSIST_PROPERTIES", 1}, {"PERSIST_DATA", 2}, {"PERSIST_OBJECTS", 4}}},
        {"XGRAPH_XGC", {{"XGC_HORIZ", 1}, {"XGC_VERT", 2}, {"XGC_LEGEND", 4}, {"XGC_ADJUSTSMOOTH", 8}}},
    },
    {
        &kCoPieChart3d, &kCoChart2d, &kCoSObject, &kCoSGraphObject, &kCoSGraphAxis, &kCoSGraphLogAxis, &kCoSGraphLabel, &kCoSGraphDataSerie, &kCoSGraphDataNotation, &kCoSGraphBitmap, &kCoSGraph,
    },
    {
        &kISObject, &kISGraphObject, &kISGraphAxis, &kISGraphLogAxis, &kISGraphLabel, &kISGraphDataSerie, &kISGraphDataNotation, &kISGraphBitmap, &kISGraph, &kIChart2d, &kIPieChart3d,
    },
};
// clang-format on

} // namespace

const TypeLibTable& ChartServerTypeLib() { return kLib; }

const InterfaceTable* FindChartInterface(std::string_view name) {
  for (const InterfaceTable* itf : kLib.interfaces)
    if (name == itf->name)
      return itf;
  return nullptr;
}

const CoclassTable* FindChartCoclass(const CLSID& clsid) {
  for (const CoclassTable* co : kLib.coclasses)
    if (co->clsid == clsid)
      return co;
  return nullptr;
}

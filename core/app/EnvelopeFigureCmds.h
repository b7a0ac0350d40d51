// EnvelopeFigureCmds.h - commands that build the analysis model of the current drawing and print
// figures of its envelope on the command line, so that the figures of the checks and reports can be
// compared by hand.
//
// Every command but "TJZMJ" reads the model the checks and reports read (SetupCalcModel), so each
// figure printed is theirs unless a first line names another treatment ("TWinRatio" under USERI1,
// "TestSC" under a standard outside the JGJ 75 family); "TJZMJ" measures the shape coefficient's model (bay windows as drawn,
// their projection added). Every figure is in metres: areas m², volumes m³, K W/(m²·K), thicknesses mm where a line says so.
// Numbers are streamed with the command line's own formatting. A model that cannot be built prints
// "\n模型错误!" and nothing else; no command changes the drawing or, once it ends, the loaded
// standard.
#pragma once

// "TJZMJ": building, side, exposed-floor and roof areas, volume above ground, the added volume and
// surface of protrusions, and the shape coefficient (surfaces over volumes). Its model keeps one
// storey per natural storey and is not turned to north.
void BuildingAreaFiguresCmd();
// "TWinRatio": envelope area, window area and their ratio per orientation (south, north, east,
// west, all, roof). A system variable USERI1 other than 0 tries that bay-window treatment for this
// command instead of the standard's, and a first line says so.
void WindowRatioFiguresCmd();
// "TestKD": mean K and D of the external walls per orientation and of the roofs.
void WallKDFiguresCmd();
// "TestSC": mean K and shading coefficient of the windows per orientation and of the skylights,
// with the standard read as JGJ 75-2003 for this command; "－" for an orientation without windows
// or with a window that lacks the figure. Under a standard of another family (whose checks and
// reports treat external shading their own way) a first line says which treatment it prints.
void WindowKSCFiguresCmd();
// "TEncArea": the total area of each enclosure type 1 to 26, one line per type, also for types
// without area.
void EnclosureAreaFiguresCmd();
// "GCL": area, thickness and volume per construction of the envelope, and their totals.
void ConstructionQuantityCmd();
// "TestRep": the prescriptive rule file of the current standard evaluated and validated on the
// model; one line per finding and the overall conclusion.
void TestRuleReportCmd();
// "TZYXS": the external shading coefficient of picked windows, until nothing is picked.
void WindowShadeCoefCmd();
// "TCWDB": builds the model and prints nothing when it can.
void TestModelBuildCmd();

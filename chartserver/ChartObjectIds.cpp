// ChartObjectIds.cpp - the interface and class identities of the chart-object wrappers and the chart
// control object, as the type library gives them.
#include "ISGraph.h"
#include "ISGraphObjects.h"

const IID IID_ISObject = MakeGuid("{D8C5A43F-6850-44AB-9852-46A03F795FEE}");
const CLSID CLSID_SObject = MakeGuid("{431325F1-4059-42A1-B50D-972326C1234B}");
const IID IID_ISGraphObject = MakeGuid("{40C4BE95-C0C1-4FD5-8F9D-E15060E25B62}");
const CLSID CLSID_SGraphObject = MakeGuid("{15017D9D-F5E2-4C4F-8D73-5DDE3E10BFD3}");
const IID IID_ISGraphAxis = MakeGuid("{053D3815-35DD-4489-B913-E7A4A36E6DE4}");
const CLSID CLSID_SGraphAxis = MakeGuid("{46EC9278-D7AF-478E-9FE1-F397074E8C5C}");
const IID IID_ISGraphLabel = MakeGuid("{F668D721-B480-4E38-A1B3-C2781900DA27}");
const CLSID CLSID_SGraphLabel = MakeGuid("{39E00815-C3C0-4715-B9AF-05460BB375DD}");
const IID IID_ISGraphDataSerie = MakeGuid("{EFBDCB31-0A47-406E-B96F-906E78D0DB56}");
const CLSID CLSID_SGraphDataSerie = MakeGuid("{8675FBC5-D1E5-47D5-9FEE-4B17086EB991}");
const IID IID_ISGraphBitmap = MakeGuid("{D95EF098-A408-4854-9D85-ECA84CC0F840}");
const CLSID CLSID_SGraphBitmap = MakeGuid("{13470DB1-05EF-4021-AB22-197AF71B9B50}");
const IID IID_ISGraphLogAxis = MakeGuid("{8AE09D08-7719-4660-A5E3-A261EB0AA41C}");
const CLSID CLSID_SGraphLogAxis = MakeGuid("{E67EB8E1-C843-4650-81B5-BC88C4CDF9D9}");
const IID IID_ISGraphDataNotation = MakeGuid("{E96291DD-864F-4818-B52D-548B1E57A699}");
const CLSID CLSID_SGraphDataNotation = MakeGuid("{A27FB455-91D2-4CD0-823B-A5F206A1AF55}");
const IID IID_ISGraph = MakeGuid("{90F21AE5-DB57-409D-885A-90CB78805E86}");
const CLSID CLSID_SGraph = MakeGuid("{43ABC0D1-4E08-40C3-9681-E30EA84142B3}");

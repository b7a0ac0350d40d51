// CDoPMJTCls.h - the hook through which a plug-in adds its floor-plan export step to report runs.
//
// A plug-in that exports floor-plan pictures derives from CDoPMJTCls and, when it loads, stores an
// object of its class in g_pDoPMJT if the pointer is still null; it deletes the object and clears
// the pointer when it unloads. Report generation calls Do() through the pointer, when it is set and
// the working set asks for plan pictures, before the report's QR stamp is made.
#pragma once

class CDoPMJTCls {
public:
  CDoPMJTCls() = default;
  CDoPMJTCls(const CDoPMJTCls&) = default;
  CDoPMJTCls& operator=(const CDoPMJTCls&) = default;
  virtual ~CDoPMJTCls();

  // The export step; the base class does nothing.
  virtual void Do();
};

// The installed hook, null while no plug-in provides one. Not owned here.
extern CDoPMJTCls* g_pDoPMJT;

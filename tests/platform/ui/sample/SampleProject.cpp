// SampleProject.cpp - the templates of the sample dialog's pages.
#include "SampleProject.h"

#include "ui/CUiResources.h"

void RegisterSampleTemplates(const char* module) {
  CDialogTemplate general;
  general.id = IDD_SAMPLE_GENERAL;
  general.caption = "常规";
  general.Add("edit", IDC_NAME)
      .Add("edit", IDC_HEIGHT)
      .Add("combo", IDC_KIND)
      .Items({"住宅", "公建"})
      .Add("check", IDC_AUTO, "自动计算")
      .Add("radio", IDC_SOUTH, "南")
      .Add("radio", IDC_EAST, "东")
      .Add("radio", IDC_WEST, "西")
      .Add("button", IDC_BROWSE, "浏览...")
      .Add("static", IDC_FILE);
  CUiResources::Register(module, general);
  CDialogTemplate layers;
  layers.id = IDD_SAMPLE_LAYERS;
  layers.caption = "构造";
  layers.Add("tree", IDC_PARTS).Add("custom", IDC_LAYERS, "", {0, 0, 300, 200});
  CUiResources::Register(module, layers);
}

// ShadePageTemplates.h - the dialog templates of the shading type dialog, its pages and the η* help,
// registered with the module's resources on first use.
#pragma once

// Registers every template of the shading type dialogs that is not registered yet.
void EnsureShadeTemplates();

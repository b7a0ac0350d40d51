// ModelStatisticsCmd.h - the command "GMTJ": rooms and envelope elements of the drawing's model.
#pragma once

// Builds the model of the current drawing and prints its counts; prints nothing of its own when
// the model cannot be built.
void ModelStatisticsCmd();

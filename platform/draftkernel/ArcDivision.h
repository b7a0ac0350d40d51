// ArcDivision.h - how many straight pieces an arc needs to stay within a chord tolerance.
#pragma once

// The number of straight pieces (1 to 30) that keeps an arc of `radius` (drawing units) and
// included angle `angle` (radians) within `chordTol` (drawing units; <= 0: _distSnap) of its
// chords. More than 30 pieces are never asked: a finer arc is cut into 30.
int GetCirDivNum(double radius, double angle, double chordTol);
// The number of chords (not clamped, at least 1) that keeps a whole circle of `radius` within
// `chordTol` (<= 0: _distSnap) of them, as a real: callers take their share of it for an arc.
double CirDivPerCircle(double radius, double chordTol);

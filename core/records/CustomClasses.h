// CustomClasses.h - registration of the custom object classes of the property records with the
// drawing host.
//
// EnergyModel's start-up calls RegisterCustomClasses(true) and its unload RegisterCustomClasses
// (false). Registering initialises the class descriptors (a descriptor already registered under the
// same name by another class stops the host with "Class mismatch") and rebuilds the class
// hierarchy; unregistering deletes them in the reverse order.
#pragma once

void RegisterCustomClasses(bool registering);

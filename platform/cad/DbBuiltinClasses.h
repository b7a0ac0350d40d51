// DbBuiltinClasses.h - registration of the database's own classes in the class dictionary.
#pragma once

// Registers every class of the database layer (once; later calls return at once), so that the
// class dictionary knows them before anyone looks a class up by name or builds the hierarchy.
void DbRegisterBuiltinClasses();

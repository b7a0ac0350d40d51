// EdEntityWalk.h - walking the entities of the drawing one after the other by entity name.
//
// The order is that of the block holding the entity; an insertion with attributes is followed by
// its attributes in their order and then by the entity after the insertion (there is no separate
// end-of-sequence entity). Erased entities are passed over; from an erased entity the walk goes on
// to the next one that is not erased.
#pragma once

#include "cad/EdCodes.h"

// The entity after `entity`; with a null `entity` (or a null first word) the first entity of the
// working drawing's model space. RTNORM with `next` set; RTERROR when there is none, or when
// `entity` names no entity.
int acdbEntNext(const ads_name entity, ads_name next);

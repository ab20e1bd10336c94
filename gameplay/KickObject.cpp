/*
 * Exposes the receiver's character id to the reflector as "Id".
 */
#include "gameplay/KickObject.h"

#include "engine/assets/Reflector.h"

void KickObject::Reflect(engine::Reflector& r) { r.Field("Id", m_Id); }

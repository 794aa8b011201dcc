#ifndef XPBLZE3FIXTURE_H
#define XPBLZE3FIXTURE_H

// The PicoBlaze 3 back end on the shared back-end fixture.

#include "BackendFixture.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"

namespace nsXPBlze3Test
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using nsTestSupport::FakeAsmFe;
using XPBlze3Fixture = nsTestSupport::BackendFixture<nsXPBlze3::XPBlze3AsmBe, nsXPBlze3::XPBlze3Config, 16>;

} // namespace nsXPBlze3Test

#endif // XPBLZE3FIXTURE_H

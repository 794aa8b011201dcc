#ifndef MICO8BEFIXTURE_H
#define MICO8BEFIXTURE_H

// The Mico8 back end on the shared back-end fixture.

#include "BackendFixture.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBe.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfig.h"

namespace nsMico8Test
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;
using nsTestSupport::FakeAsmFe;
using Mico8BeFixture = nsTestSupport::BackendFixture<nsLMico8v3x::LMico8v3xAsmBe, nsLMico8v3x::LMico8v3xConfig, 10>;

} // namespace nsMico8Test

#endif // MICO8BEFIXTURE_H

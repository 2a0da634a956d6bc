/*
 * Defines the constant-initialized class record of each class of the run-time class scheme, each
 * naming its parent record, and registers them at start-up in seven families. Each record's
 * template argument is one more than its parent's, so it equals the number of its ancestors, RTC
 * included. RegisterClassRecords passes every record except the root RTC to RegisterClassRecord,
 * one family at a time, in the order of its lists.
 */
#include "engine/core/class_records.h"

#include <initializer_list>

namespace captrix {
namespace classes {

// The root of the scheme, with no parent and argument 0; every chain of parents below ends here.
constinit StaticClassRecord<0> RTC("RTC");
// Root of the effect hierarchy; every concrete effect derives from the fill, stripe or glow base,
// directly or through their glow-stripe and flat variants.
constinit StaticClassRecord<1> TLBaseEffect("TLBaseEffect", RTC);
constinit StaticClassRecord<2> TLFillEffect("TLFillEffect", TLBaseEffect);
constinit StaticClassRecord<2> TLStripeEffect("TLStripeEffect", TLBaseEffect);
constinit StaticClassRecord<2> TLGlowEffect("TLGlowEffect", TLBaseEffect);
// Sits under TLGlowEffect, not TLStripeEffect, so it carries 3, and its child
// TLNOutlineGlowColorEffect carries 4.
constinit StaticClassRecord<3> TLGlowStripeEffect("TLGlowStripeEffect", TLGlowEffect);
constinit StaticClassRecord<3> TLFlatFillEffect("TLFlatFillEffect", TLFillEffect);
constinit StaticClassRecord<3> TLFlatStripeEffect("TLFlatStripeEffect", TLStripeEffect);
constinit StaticClassRecord<3> TLFlatGlowEffect("TLFlatGlowEffect", TLGlowEffect);
// Concrete effect kinds start here; each carries one more than its parent: 3 under the fill,
// stripe and glow bases, 4 under their flat or glow-stripe variants.
constinit StaticClassRecord<3> TLFillColorEffect("TLFillColorEffect", TLFillEffect);
constinit StaticClassRecord<3> TLNShadowEffect("TLNShadowEffect", TLFillEffect);
constinit StaticClassRecord<3> TLNSunColorEffect("TLNSunColorEffect", TLFillEffect);
constinit StaticClassRecord<3> TLNOutlineSunColorEffect("TLNOutlineSunColorEffect", TLStripeEffect);
constinit StaticClassRecord<3> TLNOutlineEffect("TLNOutlineEffect", TLStripeEffect);
constinit StaticClassRecord<3> TLNGlowColorEffect("TLNGlowColorEffect", TLGlowEffect);
// Carries 4 because its parent TLGlowStripeEffect carries 3.
constinit StaticClassRecord<4> TLNOutlineGlowColorEffect("TLNOutlineGlowColorEffect",
                                                         TLGlowStripeEffect);
constinit StaticClassRecord<3> TLNFuzzyShadowEffect("TLNFuzzyShadowEffect", TLGlowEffect);
constinit StaticClassRecord<3> TLNFaskaEffect("TLNFaskaEffect", TLStripeEffect);
constinit StaticClassRecord<3> TLNRoundedFaskaEffect("TLNRoundedFaskaEffect", TLStripeEffect);
// Gradient and texture effects derive from the flat bases at 3, so they carry 4; the radial
// gradient derives from TLStripeEffect directly and carries 3.
constinit StaticClassRecord<4> TLNFlatGradientEffect("TLNFlatGradientEffect", TLFlatFillEffect);
constinit StaticClassRecord<4> TLNFlatOutlineGradientEffect("TLNFlatOutlineGradientEffect",
                                                            TLFlatStripeEffect);
constinit StaticClassRecord<3> TLNRadialGradientEffect("TLNRadialGradientEffect", TLStripeEffect);
constinit StaticClassRecord<4> TLNHGradientEffect("TLNHGradientEffect", TLFlatFillEffect);
constinit StaticClassRecord<4> TLNHOutlineGradientEffect("TLNHOutlineGradientEffect",
                                                         TLFlatStripeEffect);
constinit StaticClassRecord<4> TLNVGradientEffect("TLNVGradientEffect", TLFlatFillEffect);
constinit StaticClassRecord<4> TLNVOutlineGradientEffect("TLNVOutlineGradientEffect",
                                                         TLFlatStripeEffect);
// The three texture effects, one under each of the flat fill, flat stripe and flat glow bases.
constinit StaticClassRecord<4> TLNTextureEffect("TLNTextureEffect", TLFlatFillEffect);
constinit StaticClassRecord<4> TLNOutlineTextureEffect("TLNOutlineTextureEffect",
                                                       TLFlatStripeEffect);
constinit StaticClassRecord<4> TLNGlowTextureEffect("TLNGlowTextureEffect", TLFlatGlowEffect);
// Colour functions form a second hierarchy under RTC; each concrete function below derives from
// one of the four kinds that carry 2.
constinit StaticClassRecord<1> TLColorFunction("TLColorFunction", RTC);
constinit StaticClassRecord<2> TLConstColorFunction("TLConstColorFunction", TLColorFunction);
constinit StaticClassRecord<2> TLXYFunction("TLXYFunction", TLColorFunction);
constinit StaticClassRecord<2> TLRFunction("TLRFunction", TLColorFunction);
constinit StaticClassRecord<2> TLRPhiFunction("TLRPhiFunction", TLColorFunction);
constinit StaticClassRecord<3> TLSunColorFunction("TLSunColorFunction", TLConstColorFunction);
constinit StaticClassRecord<3> TLFaskaImage("TLFaskaImage", TLRPhiFunction);
constinit StaticClassRecord<3> TLRoundedFaskaImage("TLRoundedFaskaImage", TLRPhiFunction);
constinit StaticClassRecord<3> TLFlatGradientImage("TLFlatGradientImage", TLXYFunction);
constinit StaticClassRecord<3> TLRadialGradient("TLRadialGradient", TLRFunction);
constinit StaticClassRecord<3> TLHorizontalGradient("TLHorizontalGradient", TLXYFunction);
constinit StaticClassRecord<3> TLVerticalGradient("TLVerticalGradient", TLXYFunction);
// The record TLTexture::ClassId returns; it derives from TLXYFunction, as the TLTexture class
// does.
constinit StaticClassRecord<3> TLTexture("TLTexture", TLXYFunction);
// Graphic objects: the shapes derive from TGraphObject, while TPageObject sits beside it directly
// under TGObject.
constinit StaticClassRecord<1> TGObject("TGObject", RTC);
constinit StaticClassRecord<2> TGraphObject("TGraphObject", TGObject);
constinit StaticClassRecord<3> TRectObject("TRectObject", TGraphObject);
constinit StaticClassRecord<3> TRoundRectObject("TRoundRectObject", TGraphObject);
constinit StaticClassRecord<3> TOvalObject("TOvalObject", TGraphObject);
constinit StaticClassRecord<3> TVLineObject("TVLineObject", TGraphObject);
constinit StaticClassRecord<3> THLineObject("THLineObject", TGraphObject);
constinit StaticClassRecord<3> TFreeObject("TFreeObject", TGraphObject);
constinit StaticClassRecord<2> TPageObject("TPageObject", TGObject);
// The tree hierarchy: TTreeGObject and TTreePageObject derive through TLTreeItem, TTreeGGroup
// through TTreeGroup.
constinit StaticClassRecord<1> TTreeObject("TTreeObject", RTC);
constinit StaticClassRecord<2> TLTreeItem("TLTreeItem", TTreeObject);
constinit StaticClassRecord<3> TTreeGObject("TTreeGObject", TLTreeItem);
constinit StaticClassRecord<2> TTreeGroup("TTreeGroup", TTreeObject);
constinit StaticClassRecord<3> TTreeGGroup("TTreeGGroup", TTreeGroup);
// Carries 4: TTreeObject, TLTreeItem, TTreeGObject and RTC are its four ancestors.
constinit StaticClassRecord<4> TTreePageObject("TTreePageObject", TTreeGObject);

}  // namespace classes

namespace {

// Registers a family's records in the order given; each routine of the
// program registers one family at start-up.
void RegisterFamily(std::initializer_list<ClassRecord*> records) {
  // Takes pointers because the records are of different StaticClassRecord types; each converts to
  // its ClassRecord base.
  for (ClassRecord* record : records) {
    RegisterClassRecord(*record);
  }
}

}  // namespace

// To be registered, a new record must be added to one family below as well as defined above; each
// list is passed in the order written, and the families run in the order of the calls.
void RegisterClassRecords() {
  // Effect base classes.
  RegisterFamily({&classes::TLBaseEffect, &classes::TLFillEffect, &classes::TLStripeEffect,
                  &classes::TLGlowEffect, &classes::TLGlowStripeEffect, &classes::TLFlatFillEffect,
                  &classes::TLFlatStripeEffect, &classes::TLFlatGlowEffect});
  // Concrete effect kinds.
  RegisterFamily({&classes::TLFillColorEffect,
                  &classes::TLNShadowEffect,
                  &classes::TLNSunColorEffect,
                  &classes::TLNOutlineSunColorEffect,
                  &classes::TLNOutlineEffect,
                  &classes::TLNGlowColorEffect,
                  &classes::TLNOutlineGlowColorEffect,
                  &classes::TLNFuzzyShadowEffect,
                  &classes::TLNFaskaEffect,
                  &classes::TLNRoundedFaskaEffect,
                  &classes::TLNFlatGradientEffect,
                  &classes::TLNFlatOutlineGradientEffect,
                  &classes::TLNRadialGradientEffect,
                  &classes::TLNHGradientEffect,
                  &classes::TLNHOutlineGradientEffect,
                  &classes::TLNVGradientEffect,
                  &classes::TLNVOutlineGradientEffect,
                  &classes::TLNTextureEffect,
                  &classes::TLNOutlineTextureEffect,
                  &classes::TLNGlowTextureEffect});
  // Colour functions.
  RegisterFamily({&classes::TLColorFunction, &classes::TLConstColorFunction, &classes::TLXYFunction,
                  &classes::TLRFunction, &classes::TLRPhiFunction, &classes::TLSunColorFunction,
                  &classes::TLFaskaImage, &classes::TLRoundedFaskaImage,
                  &classes::TLFlatGradientImage, &classes::TLRadialGradient,
                  &classes::TLHorizontalGradient, &classes::TLVerticalGradient,
                  &classes::TLTexture});
  // Graphic objects.
  RegisterFamily({&classes::TGObject, &classes::TGraphObject, &classes::TRectObject,
                  &classes::TRoundRectObject, &classes::TOvalObject, &classes::TVLineObject,
                  &classes::THLineObject, &classes::TFreeObject});
  // Text box object.
  RegisterFamily({&classes::TPageObject});
  // Graphic tree nodes of the region editor.
  RegisterFamily({&classes::TTreeGObject, &classes::TTreeGGroup, &classes::TTreePageObject});
  // Object tree model.
  RegisterFamily({&classes::TTreeObject, &classes::TLTreeItem, &classes::TTreeGroup});
}

}  // namespace captrix

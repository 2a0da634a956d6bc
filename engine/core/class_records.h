/*
 * Declares the class record of each class of the run-time class scheme, defined with constant
 * initialization in class_records.cpp, and the start-up routine that registers them. Other files
 * name a record through this namespace, as TLTexture::ClassId returns classes::TLTexture. The
 * record's type and template argument here must match its definition exactly.
 */
#pragma once

#include "engine/core/rtc.h"

namespace captrix {

// The class records of every class of the run-time class scheme, named as
// the classes are.
namespace classes {

// constinit on these declarations means each record is initialized before any dynamic
// initialization runs, so code in other translation units may use a record during its own start-up
// without an order-of-initialization problem.
extern constinit StaticClassRecord<0> RTC;
// Effect records; the template argument of each is its number of ancestors, RTC included.
extern constinit StaticClassRecord<1> TLBaseEffect;
extern constinit StaticClassRecord<2> TLFillEffect;
extern constinit StaticClassRecord<2> TLStripeEffect;
extern constinit StaticClassRecord<2> TLGlowEffect;
extern constinit StaticClassRecord<3> TLGlowStripeEffect;
extern constinit StaticClassRecord<3> TLFlatFillEffect;
extern constinit StaticClassRecord<3> TLFlatStripeEffect;
extern constinit StaticClassRecord<3> TLFlatGlowEffect;
extern constinit StaticClassRecord<3> TLFillColorEffect;
extern constinit StaticClassRecord<3> TLNShadowEffect;
extern constinit StaticClassRecord<3> TLNSunColorEffect;
extern constinit StaticClassRecord<3> TLNOutlineSunColorEffect;
extern constinit StaticClassRecord<3> TLNOutlineEffect;
extern constinit StaticClassRecord<3> TLNGlowColorEffect;
extern constinit StaticClassRecord<4> TLNOutlineGlowColorEffect;
extern constinit StaticClassRecord<3> TLNFuzzyShadowEffect;
extern constinit StaticClassRecord<3> TLNFaskaEffect;
extern constinit StaticClassRecord<3> TLNRoundedFaskaEffect;
extern constinit StaticClassRecord<4> TLNFlatGradientEffect;
extern constinit StaticClassRecord<4> TLNFlatOutlineGradientEffect;
extern constinit StaticClassRecord<3> TLNRadialGradientEffect;
extern constinit StaticClassRecord<4> TLNHGradientEffect;
extern constinit StaticClassRecord<4> TLNHOutlineGradientEffect;
extern constinit StaticClassRecord<4> TLNVGradientEffect;
extern constinit StaticClassRecord<4> TLNVOutlineGradientEffect;
extern constinit StaticClassRecord<4> TLNTextureEffect;
extern constinit StaticClassRecord<4> TLNOutlineTextureEffect;
extern constinit StaticClassRecord<4> TLNGlowTextureEffect;
// Colour function records, a second hierarchy directly under RTC.
extern constinit StaticClassRecord<1> TLColorFunction;
extern constinit StaticClassRecord<2> TLConstColorFunction;
extern constinit StaticClassRecord<2> TLXYFunction;
extern constinit StaticClassRecord<2> TLRFunction;
extern constinit StaticClassRecord<2> TLRPhiFunction;
extern constinit StaticClassRecord<3> TLSunColorFunction;
extern constinit StaticClassRecord<3> TLFaskaImage;
extern constinit StaticClassRecord<3> TLRoundedFaskaImage;
extern constinit StaticClassRecord<3> TLFlatGradientImage;
extern constinit StaticClassRecord<3> TLRadialGradient;
extern constinit StaticClassRecord<3> TLHorizontalGradient;
extern constinit StaticClassRecord<3> TLVerticalGradient;
extern constinit StaticClassRecord<3> TLTexture;
// Graphic object records; TPageObject derives directly from TGObject.
extern constinit StaticClassRecord<1> TGObject;
extern constinit StaticClassRecord<2> TGraphObject;
extern constinit StaticClassRecord<3> TRectObject;
extern constinit StaticClassRecord<3> TRoundRectObject;
extern constinit StaticClassRecord<3> TOvalObject;
extern constinit StaticClassRecord<3> TVLineObject;
extern constinit StaticClassRecord<3> THLineObject;
extern constinit StaticClassRecord<3> TFreeObject;
extern constinit StaticClassRecord<2> TPageObject;
// Tree records; TTreePageObject carries 4, beneath TTreeGObject.
extern constinit StaticClassRecord<1> TTreeObject;
extern constinit StaticClassRecord<2> TLTreeItem;
extern constinit StaticClassRecord<3> TTreeGObject;
extern constinit StaticClassRecord<2> TTreeGroup;
extern constinit StaticClassRecord<3> TTreeGGroup;
extern constinit StaticClassRecord<4> TTreePageObject;

}  // namespace classes

// Registers every class record, family by family, in start-up order. Call
// once at start-up, before any object of the scheme is asked what it is.
void RegisterClassRecords();

}  // namespace captrix

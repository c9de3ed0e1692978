/*
 * Adapts UI, rendering, audio and material values to the generic property tween through small
 * accessor structs, each offering Target, Value, Get and Set. TweenCaseProperty is instantiated
 * with one of these accessors, and the aliases at the end bind them to concrete engine types.
 * Accessors are chosen at compile time, so a missing getter or setter shows up as a build error
 * where the case is used. Most hold no data; the material and property block ones carry the
 * property id, and the latter also its block.
 */
#pragma once
// Tween cases on UI elements, renderers, audio sources and materials. They are written
// against the accessors those engine types offer (`color()`/`SetColor`, `alpha()`/
// `SetAlpha`, `fillAmount()`/`SetFillAmount`, `fontSize()`/`SetFontSize`, `volume()`/
// `set_volume`, `anchoredPosition()`/`SetAnchoredPosition`, `sizeDelta()`/`SetSizeDelta`,
// `GetColor(id)`/`SetColor(id, c)`, `GetFloat(id)`/`SetFloat(id, f)`,
// `SetPropertyBlock(block)`), so this header needs none of them until a case is made.
#include <concepts>
#include <type_traits>
#include <utility>

#include "kit/tween/tween_case_function.h"

namespace engine {
// Forward declarations are enough for the aliases below, because naming a template specialization
// does not instantiate it. Code that makes a case needs the full definition of its target type.
class SpriteRenderer;
class Image;
class Text;
class CanvasGroup;
class AudioSource;
class RectTransform;
class Material;
class Renderer;
class MaterialPropertyBlock;
}  // namespace engine

namespace tween_detail {

// Engine types expose these values either as accessor pairs or as plain public fields;
// both forms are accepted.
template <class T> concept HasColor =
    requires(T& t, engine::Color c) { { t.color() }; t.SetColor(c); } ||
    requires(T& t) { { t.color } -> std::convertible_to<engine::Color>; };
template <class T> concept HasAlpha =
    requires(T& t, float a) { { t.alpha() }; t.SetAlpha(a); } ||
    requires(T& t) { { t.alpha } -> std::convertible_to<float>; };

// Generates an accessor template that picks its form per target type: Get calls `Getter()` if that
// compiles and otherwise reads a field of the same name, while Set tries `Setter(v)` and otherwise
// assigns that field. The two choices are independent, so a type may mix them. T must be complete
// when Get or Set is instantiated, since on an incomplete type the check is false and the field
// branch then fails to compile. The casts convert between Value and the engine's own type, such as
// a field of another numeric type.
#define UNPARK_TWEEN_ACCESS(Name, ValueType, Getter, Setter)                             \
  template <class T>                                                                     \
  struct Name {                                                                          \
    using Target = T;                                                                    \
    using Value = ValueType;                                                             \
    Value Get(const T& t) const {                                                        \
      if constexpr (requires { t.Getter(); }) {                                          \
        return static_cast<Value>(t.Getter());                                           \
      } else {                                                                           \
        return static_cast<Value>(t.Getter);                                             \
      }                                                                                  \
    }                                                                                    \
    void Set(T& t, const Value& v) const {                                               \
      if constexpr (requires { t.Setter(v); }) {                                         \
        t.Setter(v);                                                                     \
      } else {                                                                           \
        t.Getter = static_cast<std::remove_cvref_t<decltype(t.Getter)>>(v);              \
      }                                                                                  \
    }                                                                                    \
  };
// The second argument fixes the type being tweened. Font size is an int, so Set receives whole
// sizes and the text grows in steps, unlike the float and vector values.
UNPARK_TWEEN_ACCESS(ColorAccess, engine::Color, color, SetColor)
UNPARK_TWEEN_ACCESS(CanvasAlphaAccess, float, alpha, SetAlpha)
UNPARK_TWEEN_ACCESS(FillAccess, float, fillAmount, SetFillAmount)
UNPARK_TWEEN_ACCESS(FontSizeAccess, int, fontSize, SetFontSize)
UNPARK_TWEEN_ACCESS(VolumeAccess, float, volume, set_volume)
UNPARK_TWEEN_ACCESS(AnchoredPositionAccess, engine::Vector2, anchoredPosition, SetAnchoredPosition)
UNPARK_TWEEN_ACCESS(SizeAccess, engine::Vector2, sizeDelta, SetSizeDelta)
#undef UNPARK_TWEEN_ACCESS

// The alpha of a coloured target, leaving its colour alone.
template <class T>
struct FadeAccess {
  using Target = T;
  using Value = float;
  // Goes through ColorAccess, so fading works for both the accessor-pair and the public-field form
  // of a colour.
  float Get(const T& t) const { return ColorAccess<T>{}.Get(t).a; }
  void Set(T& t, float a) const {
    // The colour is read again on every write instead of being cached at the start, so a colour
    // change made elsewhere during the fade survives: if red turns blue halfway, the next write
    // keeps blue and changes its alpha.
    engine::Color c = ColorAccess<T>{}.Get(t);
    c.a = a;
    ColorAccess<T>{}.Set(t, c);
  }
};

// A material property by id.
template <class T, class V>
struct MaterialAccess {
  using Target = T;
  using Value = V;
  // Has to be set on the accessor before the first Get or Set, as both address the material
  // through it.
  int propertyId = 0;
  // `if constexpr` discards the branch not taken, so a material type needs just the calls for the
  // V in use. Every V other than float takes the colour branch.
  V Get(const T& m) const {
    if constexpr (std::is_same_v<V, float>) return m.GetFloat(propertyId);
    else return m.GetColor(propertyId);
  }
  void Set(T& m, const V& v) const {
    if constexpr (std::is_same_v<V, float>) m.SetFloat(propertyId, v);
    else m.SetColor(propertyId, v);
  }
};

// A colour in a property block, applied to the renderer on every change. The case keeps
// its own copy of the block, so no outside block has to outlive it.
template <class R, class Block>
struct PropertyBlockColorAccess {
  using Target = R;
  using Value = engine::Color;
  int propertyId = 0;
  // Mutable because Set is const like the other accessors' but must write into the block. Being
  // held by value, Block has to be a complete type once this struct is instantiated.
  mutable Block block;
  // Reads the block, not the renderer, so the colour found here is the one the copied block holds,
  // whatever the renderer shows at that moment.
  engine::Color Get(const R&) const { return block.GetColor(propertyId); }
  void Set(R& r, const engine::Color& c) const {
    // The block is changed before it is handed over; in the other order the renderer would be
    // given the previous colour.
    block.SetColor(propertyId, c);
    r.SetPropertyBlock(block);
  }
};

}  // namespace tween_detail

// For any target with a colour in either form; a new coloured type needs an alias, not a new
// accessor.
template <class T> using TweenCaseColorOf = TweenCaseProperty<tween_detail::ColorAccess<T>>;
template <class T> using TweenCaseFadeOf = TweenCaseProperty<tween_detail::FadeAccess<T>>;

using TweenCaseSpriteRendererColor = TweenCaseColorOf<engine::SpriteRenderer>;
using TweenCaseSpriteRendererFade = TweenCaseFadeOf<engine::SpriteRenderer>;
using TweenCaseImageColor = TweenCaseColorOf<engine::Image>;
using TweenCaseImageFade = TweenCaseFadeOf<engine::Image>;
using TweenCaseTextColor = TweenCaseColorOf<engine::Text>;
using TweenCaseTextFade = TweenCaseFadeOf<engine::Text>;
using TweenCaseImageFill = TweenCaseProperty<tween_detail::FillAccess<engine::Image>>;
using TweenCaseTextFontSize = TweenCaseProperty<tween_detail::FontSizeAccess<engine::Text>>;
using TweenCaseCanvasGroupFade = TweenCaseProperty<tween_detail::CanvasAlphaAccess<engine::CanvasGroup>>;
using TweenCaseAudioSourceVolume = TweenCaseProperty<tween_detail::VolumeAccess<engine::AudioSource>>;
using TweenCaseRectTransformAnchoredPosition =
    TweenCaseProperty<tween_detail::AnchoredPositionAccess<engine::RectTransform>>;
using TweenCaseRectTransformSizeScale = TweenCaseProperty<tween_detail::SizeAccess<engine::RectTransform>>;
using TweenCaseMaterialColor = TweenCaseProperty<tween_detail::MaterialAccess<engine::Material, engine::Color>>;
using TweenCaseMaterialFloat = TweenCaseProperty<tween_detail::MaterialAccess<engine::Material, float>>;
using TweenCasePropertyBlockColor =
    TweenCaseProperty<tween_detail::PropertyBlockColorAccess<engine::Renderer, engine::MaterialPropertyBlock>>;

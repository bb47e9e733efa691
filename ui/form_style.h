#pragma once

namespace bitlens {

// Classic: the style in use, with check boxes the size the form was drawn for. Keep: the style
// as the user named it. Either draws each caption in its control's direction.
enum class FormLook { Classic, Keep };

// Gives the application the look the window was drawn for: its font as everyone's default and
// the style of `look` over the style in use. Call once the application exists, before any window.
void applyFormLook(FormLook look);

}  // namespace bitlens

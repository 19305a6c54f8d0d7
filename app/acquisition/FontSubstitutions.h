// The Chinese font the program and its reports draw with.
#pragma once

// Maps the Windows Chinese UI font families that the forms and the painters name to a CJK font
// installed here, so that no Chinese text shows as boxes and PDF text stays searchable. Call
// once the application object exists.
void installFontSubstitutions();

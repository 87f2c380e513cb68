// Draws one literal text, kept outside the hud folder's sources.
void Screen(Hud& hud) { hud.Text(U"Solo en las pantallas"); }

// A small source for the scan's own test. U"En un comentario" is no text.
void Menu(Hud& hud) {
  hud.Text(U"Cerrar");
  /* U"Tampoco en este comentario" */
  hud.Text(U"Una frase partida "
           U"en dos literales");
  hud.Picture(U"ui/boton_grande");
  hud.Text(U"¿Salir" U"\u00A0ya?");
  hud.Text(U"x");  hud.Text(U"%d\n");
  char quote = '"';
  hud.Text(U"Nivel ");
}

/*
 * Holds the built-in colour sets as one constant table and turns its rows into TJeuxCouleurs
 * values on request. The table keeps a pointer to each name's resource string rather than the
 * text, and the name is read when a set is made. The whole list and the single sets go through the
 * same conversion, so a set fetched alone equals its entry in the list as long as the name reads
 * the same. The single sets are found by row position, which ties them to the order of the table.
 */
#include "ecran/skin/JeuxCouleurs.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// Each of these defines the JeuxCouleurs_RS_ object whose address the table takes, so a new name
// has to be added here, above the table, before a row can use it.
KS_CHAINE_RESSOURCE(JeuxCouleurs, Souris, "Souris")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Tomette, "Tomette")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Olive, "Olive")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Caramel, "Caramel")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Menthe, "Menthe")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Givre, "Givré")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Violette, "Violette")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Chocolat, "Chocolat")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Noisette, "Noisette")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Amande, "Amande")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Bonbon, "Bonbon")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Mauve, "Mauve")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Bleuet, "Bleuet")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Mandarine, "Mandarine")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Prairie, "Prairie")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Fraise, "Fraise")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Iris, "Iris")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Chamois, "Chamois")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Ardoise, "Ardoise")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Banquise, "Banquise")
KS_CHAINE_RESSOURCE(JeuxCouleurs, Azur, "Azur")

namespace {
// Rows are filled by position, so the order of the fields must match the order of the values in
// the table. All eight tints share one type: swapping two would still compile and only show as
// wrong colours.
struct TLigneJeuCouleurs {
  const TChaineRessource* Nom;  // nil: "Dauphin", the same in every language
  TColor Light, Legere, Legere2, Claire, Moyen1, Moyen2, Foncee, Sombre;
};

// The built-in sets as TColor values ($00BBGGRR), lightest tint first.
const TLigneJeuCouleurs LignesJeuxCouleurs[] = {
    {&JeuxCouleurs_RS_Souris, 0xF5F5F5, 0xF0F0F0, 0xE5E5E5, 0xC7C7C7, 0xB3B3B3, 0x999999, 0x737373, 0x4D4D4D},
    {nullptr, 0xFCF9F7, 0xF6F0EC, 0xEDE6E1, 0xE8DDD4, 0xC9BEB1, 0xB6A694, 0x8D7F6E, 0x75644F},
    {&JeuxCouleurs_RS_Tomette, 0xF2F4FF, 0xE5E9FF, 0xCED3F2, 0xB8BDE5, 0x8D96D9, 0x606BBF, 0x364199, 0x1D2773},
    {&JeuxCouleurs_RS_Olive, 0xE5FFFE, 0xD9FFFE, 0xC2F2F1, 0x8DD9D6, 0x66CCC9, 0x3EB3AF, 0x1C8C89, 0x0A6663},
    {&JeuxCouleurs_RS_Caramel, 0xF2F9FF, 0xE5F3FF, 0xCCE7FF, 0x8CC6FF, 0x66B2FF, 0x3D97F2, 0x1369BF, 0x004C99},
    {&JeuxCouleurs_RS_Menthe, 0xF5FFF2, 0xEBFFE5, 0xD5F2CE, 0xC1E5B8, 0xA5D998, 0x7ABF69, 0x50993D, 0x327322},
    {&JeuxCouleurs_RS_Givre, 0xFFFCF2, 0xFFF9E5, 0xF2EACE, 0xE5DAAC, 0xD9C782, 0xBFAA56, 0x99842E, 0x736017},
    {&JeuxCouleurs_RS_Violette, 0xFFF2FA, 0xFFE5F5, 0xF9D8EC, 0xE5B8D4, 0xE5A1CB, 0xCC70A9, 0xB3508D, 0x80265D},
    {&JeuxCouleurs_RS_Chocolat, 0xF2F8FF, 0xE5F1FF, 0xCEDFF2, 0xA1BDE5, 0x7FA4D7, 0x5682BF, 0x2E5B99, 0x173D73},
    {&JeuxCouleurs_RS_Noisette, 0xE5F7FF, 0xDAEBF3, 0xC3DBE5, 0x8FBACC, 0x71AEC8, 0x4B8AA6, 0x1C617E, 0x014664},
    {&JeuxCouleurs_RS_Amande, 0xF2FFFB, 0xE7F3EF, 0xCFE5DF, 0xAAD1C6, 0x8CCCB8, 0x63A692, 0x367D68, 0x11644B},
    {&JeuxCouleurs_RS_Bonbon, 0xF9F2FF, 0xF4E6FF, 0xE0CEF2, 0xD7B2FB, 0xC893FB, 0xAB63F1, 0x852CDE, 0x6600CC},
    {&JeuxCouleurs_RS_Mauve, 0xFFF2FF, 0xFFE6FF, 0xEFCDEF, 0xDFA1DE, 0xD683D5, 0xBF60BE, 0xA41FA1, 0x870285},
    {&JeuxCouleurs_RS_Bleuet, 0xFFF6F2, 0xFDEBE4, 0xFCD5C6, 0xFCB89E, 0xFEA380, 0xFB7743, 0xFC4B05, 0x993B00},
    {&JeuxCouleurs_RS_Mandarine, 0xEDF5FF, 0xE5F1FF, 0xC8DEFC, 0xA1C7FB, 0x80B6FE, 0x4392FD, 0x0266EE, 0x0044CC},
    {&JeuxCouleurs_RS_Prairie, 0xE5FFE5, 0xD9FFD9, 0xC8EFC8, 0x8CD88C, 0x6DD06D, 0x36A836, 0x177317, 0x015901},
    {&JeuxCouleurs_RS_Fraise, 0xF2F2FF, 0xE6E6FF, 0xDADAF2, 0xAAAAF2, 0x9999FA, 0x5555E7, 0x2525CC, 0x080899},
    {&JeuxCouleurs_RS_Iris, 0xFFF4F2, 0xFFE9E5, 0xFADDD9, 0xF2BDB6, 0xF29D91, 0xCC7B70, 0xB35447, 0x8C362A},
    {&JeuxCouleurs_RS_Chamois, 0xEEFBFA, 0xE7F3F2, 0xD7EEED, 0xB2D7D6, 0x99CAC8, 0x7CB5B3, 0x619896, 0x517E7C},
    {&JeuxCouleurs_RS_Ardoise, 0xFFF0F1, 0xF3E7E8, 0xF2DADC, 0xD6C3C5, 0xBBABAD, 0xA49395, 0x826B6D, 0x604F51},
    {&JeuxCouleurs_RS_Banquise, 0xFFF7E5, 0xF3EBDA, 0xF2E7CE, 0xE3CFA3, 0xE2C17A, 0xE3B44F, 0xB18525, 0xB07902},
    {&JeuxCouleurs_RS_Azur, 0xFFF2E6, 0xF3E3D6, 0xF3D8C2, 0xE6C1A1, 0xE6A873, 0xD4853F, 0xD37320, 0xD46300},
};

// Copies a row into a set of its own. In the tints the low byte is red: the last one of Caramel,
// 0x004C99, is red 0x99, green 0x4C and blue 0.
TJeuxCouleurs JeuDeLigne(const TLigneJeuCouleurs& ALigne) {
  TJeuxCouleurs jeu;
  jeu.CouleurLight = ALigne.Light;
  jeu.CouleurLegere = ALigne.Legere;
  jeu.CouleurLegere2 = ALigne.Legere2;
  jeu.CouleurClaire = ALigne.Claire;
  jeu.CouleurMoyen1 = ALigne.Moyen1;
  jeu.CouleurMoyen2 = ALigne.Moyen2;
  jeu.CouleurFoncee = ALigne.Foncee;
  jeu.CouleurSombre = ALigne.Sombre;
  // The resource string is called now, so the set keeps the text of this moment; a set made
  // earlier does not follow a later change of language. As comparison includes the name, two sets
  // from one row differ if their names were read in different languages.
  jeu.Nom = ALigne.Nom ? (*ALigne.Nom)() : QStringLiteral("Dauphin");
  return jeu;
}
}  // namespace

// Has no way to ask for CouleurLegere2, which callers read from its field.
TColor TJeuxCouleurs::GetCouleur(TypeEnumFlagCouleurs AFlag) const {
  switch (AFlag) {
    case TypeEnumFlagCouleurs::fcLight: return CouleurLight;
    case TypeEnumFlagCouleurs::fcLegere: return CouleurLegere;
    case TypeEnumFlagCouleurs::fcClaire: return CouleurClaire;
    case TypeEnumFlagCouleurs::fcMoyen1: return CouleurMoyen1;
    case TypeEnumFlagCouleurs::fcMoyen2: return CouleurMoyen2;
    case TypeEnumFlagCouleurs::fcFoncee: return CouleurFoncee;
    case TypeEnumFlagCouleurs::fcSombre: return CouleurSombre;
  }
  // Reached only by a value outside the enumeration, for instance one cast from a number; the
  // answer is then 0, which is black.
  return 0;
}

// A default-constructed set is empty by this test. Since 0 is also the value of black, a set whose
// seven tested tints are all black counts as empty too, whatever its CouleurLegere2.
bool TJeuxCouleurs::EstVide() const {
  return CouleurLight == 0 && CouleurLegere == 0 && CouleurClaire == 0 && CouleurMoyen1 == 0 && CouleurMoyen2 == 0 &&
         CouleurFoncee == 0 && CouleurSombre == 0;
}

// Makes new values on each call, so the caller may change the list freely. Positions in it are the
// row positions of the table.
std::vector<TJeuxCouleurs> JeuxCouleursIntegres() {
  std::vector<TJeuxCouleurs> jeux;
  jeux.reserve(std::size(LignesJeuxCouleurs));
  for (const TLigneJeuCouleurs& ligne : LignesJeuxCouleurs) jeux.push_back(JeuDeLigne(ligne));
  return jeux;
}

// Rows count from 0: Souris, Dauphin, Tomette, then Olive at 3. A row inserted or moved above it
// would silently change the reference set, so new rows belong after Caramel, the last row fetched
// by number.
TJeuxCouleurs JeuCouleursReference() { return JeuDeLigne(LignesJeuxCouleurs[3]); }

TJeuxCouleurs JeuCouleursSouris() { return JeuDeLigne(LignesJeuxCouleurs[0]); }

TJeuxCouleurs JeuCouleursCaramel() { return JeuDeLigne(LignesJeuxCouleurs[4]); }

}  // namespace ks

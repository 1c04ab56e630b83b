// Fuzz target of the texts of week sets that clients send: the text form
// ("[1..3,5]") and the list texts ("[50..2]", planning or calendar weeks).
// Any text is read or refused without going past weeks 1 to 52; a text that
// reads gives a set whose own text reads back to it; a list has at most 53
// numbers per part of the text (between "," and "."), so that no range runs
// away.
#include "core/testing/Fuzz.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/ListesValeurs.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/MethodesDomaine.h"

KS_FUZZ(Domaine) {
  using namespace ks;
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));

  TypeDomaine domaine = cDomaineComplet;
  const bool lu = domaine.FromString(texte);
  KS_FUZZ_VERIFIER((domaine.Valeur() & ~TypeDomaine::cMasque) == 0);
  if (lu) {
    TypeDomaine relu;
    KS_FUZZ_VERIFIER(relu.FromString(domaine.ToString()));
    KS_FUZZ_VERIFIER(relu.Valeur() == domaine.Valeur());
  }

  TypeListeCardinal liste;
  TMethodesDomaine::LireListeSemaines(texte, liste);
  KS_FUZZ_VERIFIER(liste.Count() <= 53 * (texte.count(u',') + texte.count(u'.') + 1));
  TypeDomaine attendu;
  for (const uint32_t n : liste)
    if (n <= 52) attendu.AjouterSemaine(int32_t(n));
  const TDateTime lundi = EncodeDate(2015, 8, 31);
  KS_FUZZ_VERIFIER(TMethodesDomaine::CreerDepuisStrDomaine(texte, false, lundi).Valeur() == attendu.Valeur());
  const TypeDomaine calendaire = TMethodesDomaine::CreerDepuisStrDomaine(texte, true, lundi);
  KS_FUZZ_VERIFIER((calendaire.Valeur() & ~TypeDomaine::cMasque) == 0);
  KS_FUZZ_VERIFIER(calendaire.NombreSemaines() <= liste.Count());
}

KS_FUZZ_GRAINES(Domaine) {
  using namespace ks;
  TypeDomaine d;
  Graines.append(d.ToString().toUtf8());
  d.AjouterIntervalle(1, 52);
  Graines.append(d.ToString().toUtf8());
  d.EnleverSemaine(4);
  d.EnleverSemaine(6);
  Graines.append(d.ToString().toUtf8());
  Graines.append(TMethodesDomaine::ToStrDomaine(d, true, EncodeDate(2015, 8, 31)).toUtf8());
  Graines.append(QByteArray("[50..2]"));
  Graines.append(QByteArray(" [ 3 , 5..7 ,1..3..5] "));
  Graines.append(QByteArray("[1.53.1.53]"));
}

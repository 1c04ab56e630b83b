// Fuzz target of the search edit's filter of a typed text: any text is split
// into words, filtered against fixed candidates and highlighted without
// failing; every word is non-empty, every match contains every word, and the
// highlights cover the text's characters only.
#include "core/testing/Fuzz.h"
#include "ecran/listes/skinnee/RechercheIntelligente.h"

KS_FUZZ(RechercheIntelligente) {
  using namespace ks;
  const QString texte = QString::fromUtf8(fuzz::Octets(Donnees, Taille));
  const QString filtre = MajusculesAscii(texte);
  KS_FUZZ_VERIFIER(filtre.size() == texte.size());
  const QStringList mots = MotsFiltre(filtre);
  for (const QString& mot : mots) KS_FUZZ_VERIFIER(!mot.isEmpty());
  static const TListeStringItems candidats = {
      {QStringLiteral("Dupont"), {}}, {QStringLiteral("Madurel"), {}}, {QString::fromUtf8("décor \"x\""), {}}, {{}, {}}};
  for (int i : FiltrerCandidats(candidats, filtre)) {
    const QString majuscule = MajusculesAscii(candidats[size_t(i)].Texte);
    for (const QString& mot : mots) KS_FUZZ_VERIFIER(majuscule.contains(mot));
  }
  KS_FUZZ_VERIFIER(CaracteresSurlignes(filtre, mots).size() == size_t(filtre.size()));
  (void)FiltreSignificatif(texte);
}

KS_FUZZ_GRAINES(RechercheIntelligente) {
  for (const char* texte : {"du", "ma du", "\"d marc\"", "\"a\"\"b", "\"", "  \t ", "dé", "a\"b c\""})
    Graines.append(QByteArray(texte));
}

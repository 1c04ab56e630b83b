/*
 * Turns bytes from the cryptographic generator into uniform integers, and these into texts picked
 * from character classes. Both public methods refuse a length of zero or less with an empty text,
 * then hand over to one of two builders: one draws from a single joined pool, the other first
 * draws a class and then a character of that class. The pools are local to each call, so nothing
 * is shared between calls.
 */
#include "core/text/ChainesAleatoires.h"

#include <openssl/rand.h>

#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"

namespace ks {

KS_CHAINE_RESSOURCE(ChainesAleatoires, EchecGenerateur, "Le générateur aléatoire du système a échoué")
KS_CHAINE_RESSOURCE(ChainesAleatoires, PasAssezDeCaracteres,
                    "Pas assez de caractères possibles pour le texte aléatoire demandé")

void OctetsAleatoires(void* ADonnees, int32_t ATaille) {
  if (ATaille <= 0) return;
  // RAND_bytes answers 1 only on success; raising on anything else keeps callers from using an
  // unfilled buffer.
  if (RAND_bytes(static_cast<unsigned char*>(ADonnees), ATaille) != 1)
    throw Exception(ChainesAleatoires_RS_EchecGenerateur());
}

// Draws below 2^32 mod ABorne are rejected so that what remains is a whole
// number of runs of ABorne.
int32_t EntierAleatoire(int32_t ABorne) {
  const uint32_t borne = uint32_t(ABorne);
  // Unsigned wraparound makes this 2^32 mod borne. For 10 it gives 6: draws 0 to 5 are rejected,
  // leaving 4294967290 values, exactly 429496729 for each remainder. A bound of 0 would divide by
  // zero.
  const uint32_t rejet = (0u - borne) % borne;
  for (;;) {
    uint32_t tirage = 0;
    OctetsAleatoires(&tirage, sizeof tirage);
    if (tirage >= rejet) return int32_t(tirage % borne);
  }
}

namespace {

constexpr int NombreClasses = 5;

// Indexed by the numeric value of TypePwdChar, so the order must follow the enum.
const char* const CaracteresClasse[NombreClasses] = {
    "23456789",
    "abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ",
    "abcdefghjkmnpqrstuvwxyz",
    "ABCDEFGHJKMNPQRSTUVWXYZ",
    "&$*%!?#@+=",
};

TypePwdChar Classe(int i) { return static_cast<TypePwdChar>(i); }

// Removes and answers (with ASansRepetition) or answers a random character of APool.
QChar Piocher(QString& APool, bool ASansRepetition, const TTirageAleatoire& ATirage = EntierAleatoire) {
  // APool must not be empty, since the draw needs a bound above 0.
  const int32_t position = ATirage(int32_t(APool.size()));
  // ATirage may be supplied by the caller, so its answer is checked before it serves as an index.
  if (position < 0 || position >= APool.size()) throw Exception(ChainesAleatoires_RS_EchecGenerateur());
  const QChar c = APool[position];
  if (ASansRepetition) APool.remove(position, 1);
  return c;
}

[[noreturn]] void TropDeCaracteres() {
  throw Exception(ChainesAleatoires_RS_PasAssezDeCaracteres());
}

QString SansObligatoires(int32_t ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                         const TTirageAleatoire& ATirage) {
  QString pool;
  for (int i = 0; i < NombreClasses; ++i)
    if (APossibles.Contient(Classe(i))) pool += QLatin1String(CaracteresClasse[i]);
  QString resultat;
  resultat.reserve(ANombreCaracteres);
  while (resultat.size() < ANombreCaracteres) {
    // Tested before each draw because the pool may shrink: with tcNum alone and no repetition, a
    // ninth character raises.
    if (pool.isEmpty()) TropDeCaracteres();
    resultat += Piocher(pool, ASansRepetition, ATirage);
  }
  // Without repetition, what is left of the pool tells which characters the
  // text holds: it is overwritten before its memory is released.
  pool.fill(QChar(u' '));
  return resultat;
}

QString AvecObligatoires(int32_t ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                         TypesPwdChar AObligatoires, const TypeOccurences& AOccurencesMax) {
  QString pools[NombreClasses];
  TypeOccurences restants = AOccurencesMax;
  std::vector<int> candidates;
  TypesPwdChar nonTirees = AObligatoires;
  int32_t nombreNonTirees = 0;
  for (int i = 0; i < NombreClasses; ++i) {
    pools[i] = QLatin1String(CaracteresClasse[i]);
    if (AObligatoires.Contient(Classe(i))) ++nombreNonTirees;
    // A negative limit passes this test and is never decremented later, so it stays unlimited.
    if ((APossibles.Contient(Classe(i)) || AObligatoires.Contient(Classe(i))) && restants[Classe(i)] != 0)
      candidates.push_back(i);
  }

  QString resultat;
  resultat.reserve(ANombreCaracteres);
  while (resultat.size() < ANombreCaracteres) {
    // Each turn uses one place and at most one undrawn class, so equality cannot be jumped over
    // when the length is at least the number of obligatory classes. For 3 characters with tcNum
    // and tcMaj obligatory, a first draw from tcMin leaves 2 places for 2 classes: a digit, then a
    // capital, end the text.
    if (nombreNonTirees == ANombreCaracteres - resultat.size()) {
      // These pools are still full, as nothing was drawn from an undrawn class.
      for (int i = 0; i < NombreClasses; ++i)
        if (nonTirees.Contient(Classe(i))) resultat += Piocher(pools[i], ASansRepetition);
      break;
    }
    if (candidates.empty()) TropDeCaracteres();
    const auto choisie = candidates.begin() + EntierAleatoire(int32_t(candidates.size()));
    const int i = *choisie;
    resultat += Piocher(pools[i], ASansRepetition);
    if (nonTirees.Contient(Classe(i))) {
      nonTirees.Exclure(Classe(i));
      --nombreNonTirees;
    }
    int32_t& restant = restants[Classe(i)];
    if (restant > 0) --restant;
    // Erasing comes last because it invalidates choisie.
    if (restant == 0 || pools[i].isEmpty()) candidates.erase(choisie);
  }
  return resultat;
}

}  // namespace

QString TCustomCodage::GetRandomString(int32_t ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                       TypesPwdChar AObligatoires, const TypeOccurences& AOccurencesMax) {
  if (ANombreCaracteres <= 0) return {};
  if (AObligatoires.EstVide()) return SansObligatoires(ANombreCaracteres, ASansRepetition, APossibles, EntierAleatoire);
  return AvecObligatoires(ANombreCaracteres, ASansRepetition, APossibles, AObligatoires, AOccurencesMax);
}

QString TCustomCodage::GetRandomStringTiree(int32_t ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                            const TTirageAleatoire& ATirage) {
  if (ANombreCaracteres <= 0) return {};
  return SansObligatoires(ANombreCaracteres, ASansRepetition, APossibles, ATirage);
}

KS_CLASSE_DEFINIE(TCustomCodage)

}  // namespace ks

/*
 * Turns resource texts into distinct file names and writes calendar texts under them. Nommer
 * cleans the text, falls back on a spare name, cuts it to length and then numbers it against the
 * names already given by the same object, so one TNomsFichiersIcal must serve a whole run.
 * EcrireFichierIcal takes such a name as it is and does no cleaning of its own.
 */
#include "impression/ical/FichiersICAL.h"

#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// A calendar file that could not be written: its path.
KS_CHAINE_RESSOURCE(FichiersICAL, EcritureImpossible, "Écriture du fichier %s impossible")

namespace {

// Counts the name without its extension: with ".ics" a file name reaches 244 octets at most.
constexpr qsizetype OctetsNomMax = 240;
const QLatin1String Extension(".ics");

// AText cut to at most AOctets octets of UTF-8, never inside a character.
QString CouperEnOctets(const QString& ATexte, qsizetype AOctets) {
  qsizetype octets = 0;
  for (qsizetype i = 0; i < ATexte.size();) {
    const bool paire = ATexte.at(i).isHighSurrogate() && i + 1 < ATexte.size() && ATexte.at(i + 1).isLowSurrogate();
    const char16_t c = ATexte.at(i).unicode();
    const int taille = paire ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    // Here i is the start of the character that does not fit. With 5 octets allowed, "aéé€" counts
    // 1, 3, 5, then 8, and "aéé" is kept.
    if (octets + taille > AOctets) return ATexte.left(i);
    octets += taille;
    i += paire ? 2 : 1;
  }
  return ATexte;
}

}  // namespace

QString NettoyerNomFichierIcal(const QString& ANom) {
  QString nom;
  nom.reserve(ANom.size());
  for (const QChar c : ANom) {
    if (c == u'<') {
      nom += u'[';
    } else if (c == u'>') {
      nom += u']';
    } else if (QStringView(u"?*,\"~/\\:|").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) {
      // Dropped: the eleven characters of the rule, and control characters
      // (a NUL would end the path).
    } else {
      nom += c;
    }
  }
  return nom;
}

QString TNomsFichiersIcal::Nommer(const QString& ANom, const QString& ASecours) {
  QString racine = NettoyerNomFichierIcal(ANom);
  // Trim serves the test only; outer spaces of a name that is not blank are kept.
  if (Trim(racine).isEmpty()) racine = NettoyerNomFichierIcal(ASecours);
  racine = CouperEnOctets(racine, OctetsNomMax);
  QString nom = racine + Extension;
  for (int rang = 2; FDonnes.contains(nom); ++rang) {
    const QString suffixe = u'_' + QString::number(rang);
    // Cut again from racine, not from the last attempt, so suffixes do not pile up. The suffix is
    // ASCII, so its length is also its size in octets.
    nom = CouperEnOctets(racine, OctetsNomMax - suffixe.size()) + suffixe + Extension;
  }
  FDonnes.insert(nom);
  return nom;
}

void EcrireFichierIcal(const QString& ARepertoire, const QString& ANom, const QString& ATexte) {
  const QString chemin = ARepertoire.endsWith(u'/') ? ARepertoire + ANom : ARepertoire + u'/' + ANom;
  const QByteArray octets = ATexte.toUtf8();
  TMemoryStream flux(std::vector<uint8_t>(octets.begin(), octets.end()));
  if (!EcrireFichierEntier(chemin, flux)) throw Exception(Format(FichiersICAL_RS_EcritureImpossible(), chemin));
}

}  // namespace ks

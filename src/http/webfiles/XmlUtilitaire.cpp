/*
 * Finds child elements by exact name in a parsed XML tree and reads their text or attributes.
 * GetNoeud picks the node, going through GetFirst when a name is given, and the text and attribute
 * readers build on its answer. TXmlUtilitaireDonnee owns the document that such a walk starts
 * from.
 */
#include "http/webfiles/XmlUtilitaire.h"

#include "core/system/Fichiers.h"
#include "core/text/RoutinesXml.h"

namespace ks {

namespace {
// ANoeud itself is the first candidate, so GetNext passes the current node's sibling; passing the
// current node would find it again without end.
TNoeudXml ElementSuivantNomme(TNoeudXml ANoeud, const QString& ANom) {
  for (; ANoeud; ANoeud = ANoeud.Suivant())
    if (ANoeud.Genre() == TypeNoeudXml::nxElement && ANoeud.Nom() == ANom) return ANoeud;
  return {};
}
}  // namespace

void TXmlUtilitaire::GetFirst(TNoeudXml& ANoeudCourant, const TNoeudXml& ANoeud, const QString& ANom) {
  ANoeudCourant = ANoeud ? ElementSuivantNomme(ANoeud.PremierEnfant(), ANom) : TNoeudXml();
}

void TXmlUtilitaire::GetNext(TNoeudXml& ANoeudCourant, const TNoeudXml&, const QString& ANom) {
  ANoeudCourant = ANoeudCourant ? ElementSuivantNomme(ANoeudCourant.Suivant(), ANom) : TNoeudXml();
}

bool TXmlUtilitaire::GetNoeud(TNoeudXml& ANoeud, const TNoeudXml& APere, const QString& ANom) {
  if (ANom.isEmpty())
    ANoeud = APere;
  else
    GetFirst(ANoeud, APere, ANom);
  return !ANoeud.EstNul();
}

bool TXmlUtilitaire::GetNoeudTexte(QString& ATexte, const TNoeudXml& ANoeud, const QString& ANom) {
  ATexte.clear();
  TNoeudXml noeud;
  if (!GetNoeud(noeud, ANoeud, ANom)) return false;
  ATexte = noeud.Texte();
  // Every break is brought to LF first, then widened: "a\r\nb\rc" becomes "a\nb\nc", then
  // "a\r\nb\r\nc". Widening at once would turn an existing CR LF into CR CR LF.
  ATexte.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  ATexte.replace(u'\n', QLatin1String("\r\n"));
  return true;
}

bool TXmlUtilitaire::GetAttribut(QString& AAttribut, const TNoeudXml& APere, const QString& ANomAttribut,
                                 const QString& ANom) {
  AAttribut.clear();
  TNoeudXml noeud;
  // The presence test lets an attribute that is there but empty answer true. The element test
  // matters when ANom is empty, since APere is then taken whatever its kind.
  if (!GetNoeud(noeud, APere, ANom) || noeud.Genre() != TypeNoeudXml::nxElement || !noeud.AAttribut(ANomAttribut))
    return false;
  AAttribut = noeud.Attribut(ANomAttribut);
  return true;
}

TXmlUtilitaireDonnee::TXmlUtilitaireDonnee(const QString& AChaine)
    : FDocument(TDocumentXml::ChargerOctets(SupprimerCaracteresInterditsXml(AChaine).toUtf8())) {}

TXmlUtilitaireDonnee::TXmlUtilitaireDonnee(const QByteArray& AOctets)
    : FDocument(TDocumentXml::ChargerOctets(AOctets)) {}

TXmlUtilitaireDonnee::TXmlUtilitaireDonnee(const QString& ANomFichier, bool AEstDocumentXml)
    : FDocument(TFile::Exists(ANomFichier) ? TDocumentXml::ChargerFichier(ANomFichier)
                                           : std::make_unique<TDocumentXml>()) {
  if (AEstDocumentXml) FDocument->SetEncodage(QStringLiteral("UTF-8"));
}

TXmlUtilitaireDonnee::TXmlUtilitaireDonnee() : FDocument(std::make_unique<TDocumentXml>()) {}

bool TXmlUtilitaireDonnee::GetRacine(TNoeudXml& ARacine) const {
  ARacine = FDocument->ElementDocument();
  return !ARacine.EstNul();
}

KS_CLASSE_DEFINIE(TXmlUtilitaire)
KS_CLASSE_DEFINIE(TXmlUtilitaireDonnee)

}  // namespace ks

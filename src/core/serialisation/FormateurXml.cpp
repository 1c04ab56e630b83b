/*
 * Writes values as nested XML elements and reads them back by walking a flat list of the
 * document's nodes. Writing keeps a stack of open tag names, so each section end closes the latest
 * one. The first read parses the whole stream; DebutSectionLecture and LireTexte then share one
 * position, which moves on only past a node of the kind they expect.
 */
#include "core/serialisation/FormateurXml.h"

#include <QByteArray>
#include <limits>

#include "core/system/Stream.h"
#include "core/text/EntitesCaracteres.h"

namespace ks {

KS_CHAINE_RESSOURCE(FormateurXml, BalisesDiscordantes, "Des balises XML ouvrantes et fermantes ne concordent pas.")
KS_CHAINE_RESSOURCE(FormateurXml, XmlMalForme, "XML mal formé")
KS_CHAINE_RESSOURCE(FormateurXml, NoeudInattendu, "Type de noeud inattendu")

namespace {

// The byte-order mark, then the declaration.
QString EnteteFormateurXml() { return QString(QChar(0xFEFF)) + QString::fromLatin1(cEnteteDocumentXml); }

}  // namespace

TFormateurXml::TFormateurXml(TStream* Flux, const QString& AOptionsEntete, bool PossedeFlux)
    : TCustomFormateurTexte(TypeEncodageFormateur::UTF8, EnteteFormateurXml(), PossedeFlux, Flux),
      FOptionsEntete(AOptionsEntete) {}

TFormateurXml::~TFormateurXml() = default;

int32_t TFormateurXml::DebutSectionEcriture(const QString& Nom) {
  const int32_t r = EcrireTexte(u'<' + Nom + u'>');
  // Pushed after the write, so a write that raises leaves no tag to close.
  FBalisesOuvertes.append(Nom);
  return r;
}

int32_t TFormateurXml::FinSectionEcriture() {
  if (FBalisesOuvertes.isEmpty()) throw Exception(FormateurXml_RS_BalisesDiscordantes());
  return EcrireTexte(QStringLiteral("</") + FBalisesOuvertes.takeLast() + u'>');
}

// Escapes here and not in EcrireTexte, because the tags go through EcrireTexte too and must keep
// their markup.
int32_t TFormateurXml::EcrireString(const QString& Valeur) {
  return TCustomFormateurTexte::EcrireString(EchapperCaracteresXml(Valeur, false));
}

void TFormateurXml::ChargerDocument() {
  if (FDocument) return;
  TStream* flux = GetFlux();
  const int64_t taille = flux->Size();
  // A text beyond what one array holds is no document this formatter reads.
  if (taille > std::numeric_limits<int32_t>::max()) throw EXmlErreur(FormateurXml_RS_XmlMalForme());
  QByteArray octets(qsizetype(taille), Qt::Uninitialized);
  flux->SetPosition(0);
  // A short read without exceptions leaves FDocument null, which LireTexte turns into -1.
  if (taille > 0 && flux->Read(octets.data(), int32_t(taille)) != int32_t(taille)) return void(EchecLecture());
  try {
    FDocument = TDocumentXml::ChargerOctets(octets);
  } catch (const EXmlErreur&) {
    throw EXmlErreur(FormateurXml_RS_XmlMalForme());
  }
  // The list follows document order and has no entry for closing tags.
  FNoeuds = FDocument->Selectionner(QStringLiteral("//*|//text()"));
  FPositionNoeud = 0;
}

TNoeudXml TFormateurXml::NoeudSuivant() const {
  return FPositionNoeud < FNoeuds.size() ? FNoeuds[FPositionNoeud] : TNoeudXml();
}

int32_t TFormateurXml::DebutSectionLecture(const QString& Nom) {
  ChargerDocument();
  const TNoeudXml noeud = NoeudSuivant();
  if (!noeud || noeud.Genre() != TypeNoeudXml::nxElement || noeud.Nom() != Nom)
    throw EXmlErreur(FormateurXml_RS_NoeudInattendu());
  ++FPositionNoeud;
  return 0;
}

int32_t TFormateurXml::LireTexte(QString& ATexte) {
  ATexte.clear();
  ChargerDocument();
  if (!FDocument) return -1;  // the stream refused its bytes (without exceptions)
  const TNoeudXml noeud = NoeudSuivant();
  // An element here means the value was empty: the position stays, so the next section read still
  // finds that element.
  if (!noeud || noeud.Genre() != TypeNoeudXml::nxTexte) return 0;
  ++FPositionNoeud;
  ATexte = noeud.Valeur();
  return int32_t(ATexte.size());
}

KS_CLASSE_DEFINIE(TFormateurXml)

}  // namespace ks

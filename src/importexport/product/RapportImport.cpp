/*
 * Counts, entity by entity, what an import creates and modifies, then turns the counts into the
 * text shown at the end of the run. InitialiserImport resets the counts, the Ajouter methods add
 * to them through IndiceEntite, and RecupererRapportFinal reads them without changing them, taking
 * its wording from the records given to InitialiserTexteRapport. The free functions at the end are
 * separate from the report: they decode percent-encoded URLs and take one parameter out of a URL.
 */
#include "importexport/product/RapportImport.h"

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(RapportImport, AucuneDonnee, "Aucune nouvelle donnée n'a été importée")
KS_CHAINE_RESSOURCE(RapportImport, AutreDonnee, "Autre donnée créée ou modifiée")
KS_CHAINE_RESSOURCE(RapportImport, AutresDonnees, "Autres données créées ou modifiées")
KS_CHAINE_RESSOURCE(RapportImport, UneLigneIgnoree, "Une ligne a été ignorée")
KS_CHAINE_RESSOURCE(RapportImport, LignesIgnorees, "%d lignes ont été ignorées")
KS_CHAINE_RESSOURCE(RapportImport, UneLigneErreur, "Une ligne n'a pas été traitée correctement")
KS_CHAINE_RESSOURCE(RapportImport, LignesErreurs, "%d lignes n'ont pas étés traitées correctement")

namespace {

const QString& SautDeLigne() {
  static const QString saut = QStringLiteral("\r\n");
  return saut;
}

// The singular text carries no number, so 1 is returned unformatted; from 2 the number fills the
// plural's %d. Zero, a negative number or a missing text gives an empty string.
QString TexteNombre(const TChaineRessource* AUn, const TChaineRessource* APlusieurs, int32_t ANombre) {
  if (ANombre == 1) return AUn ? (*AUn)() : QString();
  if (ANombre >= 2 && APlusieurs) return Format((*APlusieurs)(), ANombre);
  return {};
}

}  // namespace

// Replaces the previous records. The records are copied but the texts they point to are not, so
// those must outlive the import.
void TImportAvecRapport::InitialiserTexteRapport(std::span<const TypeMessageRapportImport> AMsgs) {
  FListeMessageRapportImport.assign(AMsgs.begin(), AMsgs.end());
}

void TImportAvecRapport::InitialiserImport(TCorrespondanceImport&) {
  FRapportFinal.clear();
  FNbLigneIgnoree = 0;
  FNbLignesErreurs = 0;
  FCodeErreur = -1;
}

// Finds the entity whatever its case, or appends it, so the report follows the order of first use.
// The first call fixes both the spelling and AEstPrincipale; later calls only reach the same
// counters.
int32_t TImportAvecRapport::IndiceEntite(const QString& AEntite, bool AEstPrincipale) {
  for (std::size_t i = 0; i < FRapportFinal.size(); ++i)
    if (FRapportFinal[i].first.compare(AEntite, Qt::CaseInsensitive) == 0) return int32_t(i);
  FRapportFinal.emplace_back(AEntite, std::make_unique<TEntitePourRapport>(AEstPrincipale));
  return int32_t(FRapportFinal.size()) - 1;
}

void TImportAvecRapport::AjouterCreationEntite(const QString& AEntite, bool AEstPrincipale, int32_t AIncrement) {
  FRapportFinal[std::size_t(IndiceEntite(AEntite, AEstPrincipale))].second->FNbCreation += AIncrement;
}

void TImportAvecRapport::AjouterModificationEntite(const QString& AEntite, bool AEstPrincipale, int32_t AIncrement) {
  FRapportFinal[std::size_t(IndiceEntite(AEntite, AEstPrincipale))].second->FNbModification += AIncrement;
}

void TImportAvecRapport::AjouterCreationAutresEntites(const TypeListeString& AEntites) {
  for (const QString& entite : AEntites) AjouterCreationEntite(entite, false, 1);
}

// The comparison is exact, case included. The pointer leads into the list and is lost once
// InitialiserTexteRapport refills it.
const TypeMessageRapportImport* TImportAvecRapport::Message(const QString& AEntite) const {
  for (const TypeMessageRapportImport& message : FListeMessageRapportImport)
    if (message.Entite == AEntite) return &message;
  return nullptr;
}

QString TImportAvecRapport::TexteCreation(const QString& AEntite, int32_t ANombre) const {
  const TypeMessageRapportImport* message = Message(AEntite);
  return message ? TexteNombre(message->Cree, message->Crees, ANombre) : QString();
}

QString TImportAvecRapport::TexteModification(const QString& AEntite, int32_t ANombre) const {
  const TypeMessageRapportImport* message = Message(AEntite);
  return message ? TexteNombre(message->Modif, message->Modifs, ANombre) : QString();
}

QString TImportAvecRapport::RecupererRapportFinal() const {
  QString texte;
  if (FRapportFinal.empty()) {
    texte = RapportImport_RS_AucuneDonnee();
  } else {
    // Secondary entities are gathered apart so that they follow all the main ones, whatever their
    // order in the list.
    QString autres;
    int32_t principales = 0;
    int32_t nbAutres = 0;
    for (const auto& [entite, compte] : FRapportFinal) {
      QString& cible = compte->FEstEntitePrincipale ? texte : autres;
      (compte->FEstEntitePrincipale ? principales : nbAutres) += 1;
      if (compte->FNbCreation > 0)
        cible += SautDeLigne() + QStringLiteral("- ") + TexteCreation(entite, compte->FNbCreation);
      if (compte->FNbModification > 0)
        cible += SautDeLigne() + QStringLiteral("- ") + TexteModification(entite, compte->FNbModification);
    }
    if (!autres.isEmpty()) {
      // The heading only separates the two groups, so it is left out without a main entity. Its
      // singular depends on the number of entities, not of records.
      if (principales > 0)
        texte += SautDeLigne() + SautDeLigne() +
                 (nbAutres == 1 ? RapportImport_RS_AutreDonnee() : RapportImport_RS_AutresDonnees());
      texte += SautDeLigne() + autres;
    }
  }
  // Ignored and faulty lines are reported even when no data was imported.
  if (FNbLigneIgnoree == 1)
    texte += SautDeLigne() + SautDeLigne() + RapportImport_RS_UneLigneIgnoree();
  else if (FNbLigneIgnoree > 1)
    texte += SautDeLigne() + SautDeLigne() + Format(RapportImport_RS_LignesIgnorees(), FNbLigneIgnoree);
  if (FNbLignesErreurs == 1)
    texte += SautDeLigne() + SautDeLigne() + RapportImport_RS_UneLigneErreur();
  else if (FNbLignesErreurs > 1)
    texte += SautDeLigne() + SautDeLigne() + Format(RapportImport_RS_LignesErreurs(), FNbLignesErreurs);
  return texte;
}

// ---------------------------------------------------------------------------

QString DecoderURL(const QString& AUrl, uint32_t AFlags) {
  const QByteArray octets = AUrl.toUtf8();
  // Only the part before the first '?' or '#' is decoded: "a%20b?c%20d" gives "a b?c%20d".
  if (AFlags & URL_DONT_UNESCAPE_EXTRA_INFO) {
    const qsizetype fin = [&] {
      const qsizetype question = octets.indexOf('?');
      const qsizetype diese = octets.indexOf('#');
      if (question < 0) return diese;
      return diese < 0 ? question : std::min(question, diese);
    }();
    if (fin >= 0)
      return QString::fromUtf8(QByteArray::fromPercentEncoding(octets.left(fin)) + octets.mid(fin));
  }
  return QString::fromUtf8(QByteArray::fromPercentEncoding(octets));
}

QString DecoderURLSimple(const QString& AUrl) { return DecoderURL(AUrl, 0); }

QString DecoderParametreURL(const QString& AValeur) {
  QString valeur = AValeur;
  // Must come before decoding, so that an escaped plus survives: "a+b%2Bc" gives "a b+c".
  valeur.replace(u'+', QStringLiteral("%20"));
  return DecoderURL(valeur, 0);
}

// Returns the value and removes the parameter from AUrl; when it is absent, AUrl is unchanged and
// the result empty. The separator in the pattern keeps "id" from matching inside "uid=".
QString ExtraireParametreURL(const QString& ANom, QString& AUrl, bool ADecoder) {
  QString motif = u'?' + ANom + u'=';
  qsizetype position = AUrl.indexOf(motif);
  if (position < 0) {
    motif[0] = u'&';
    position = AUrl.indexOf(motif);
  }
  if (position < 0) return {};
  const qsizetype debut = position + motif.size();
  const qsizetype et = AUrl.indexOf(u'&', debut);
  QString valeur;
  if (et >= 0) {
    valeur = AUrl.mid(debut, et - debut);
    // Keeps the separator before the parameter and drops the one after: taking a from "p?a=1&b=2"
    // leaves "p?b=2".
    AUrl = AUrl.left(position + 1) + AUrl.mid(et + 1);
  } else {
    valeur = AUrl.mid(debut);
    AUrl.truncate(position);
  }
  return ADecoder ? DecoderParametreURL(valeur) : valeur;
}

KS_CLASSE_DEFINIE(TErreurStatut)
KS_CLASSE_DEFINIE(TImportAvecRapport)

}  // namespace ks

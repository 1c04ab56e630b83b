/*
 * Maps three tables to their stored records and SQL columns, and keeps the files on disk in step
 * with the rows when a base is read or written. Each Colonnes builds one shared description that
 * pairs record fields with row fields. Reading works in two stages: ApresLecture only notes that a
 * rollback is due, and RetablirFichiersApresLecture carries it out later. ApresEcriture then has
 * the service drop its rollback information. The Instancier functions create the descriptors, and
 * the one for external files also sets up the files configuration.
 */
#include "model/stockage/NetTableKS_FichierExterne.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetDocumentJoint, Ident, IdentProfesseur, IdentFichierExterne, PathOriginalSurClient)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationDocumentJoint, Ident, IdentProgrammeContenu, IdentDocumentJoint)

namespace net_table_fichier_externe {
// The column is a 32-bit integer: the size's low 32 bits, signed.
int32_t TailleSQLNTFE(int64_t ATaille) { return int32_t(uint32_t(uint64_t(ATaille))); }
}  // namespace net_table_fichier_externe

using namespace net_table_fichier_externe;

// --- external files -----------------------------------------------------------------------------

const auto& TNetFichierExterneCP::Colonnes() {
  using N = TypeNetFichierExterneCP;
  using X = TypeFichierExterne;
  // Taille appears twice on purpose: the plain copy carries all 64 bits between row and record,
  // while the calculated entry gives only the SQL column. A size of 0x100000005 is stored whole
  // but exported as 5, and 0xFFFFFFFF is exported as -1.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_FICHIEREXTERNE").Index("IX_KAL_FICHIEREXTERNE", "GENRE, CHEMINRELATIF"),
      Ident<&N::Ident, &X::Ident>(), Copie<&N::Genre, &X::Genre>(SqlCardinal("GENRE", NonNul)),
      Copie<&N::CheminRelatif, &X::CheminRelatif>(SqlTexte("CHEMINRELATIF", 255, NonNul)),
      Copie<&N::Taille, &X::Taille>(), Calculee<&N::Taille, &TailleSQLNTFE>(SqlEntier("TAILLE")),
      Copie<&N::Checksum, &X::Checksum>(SqlTexte("CHECKSUM", 65)));
  return colonnes;
}
// Colonnes has a deduced return type, so code calling it compiles only once its body has been
// seen; keep this instantiation below it.
template class TNetXiKSColonnes<TNetFichierExterneCP, TypeFichierExterne, TypeNetFichierExterneCP>;

void TNetFichierExterneCP::ApresLecture(Ptr<IResultat>& AErreur) {
  TBaseNetColonnes::ApresLecture(AErreur);
  IInfosNetBase* infos = InfosNetBase();
  if (!infos || EtatPresent(infos->Etats(), EtatNetBaseFluxRecu)) return;
  // A file converted from another version keeps the files on disk as they are.
  if (!(TypeVersion(infos->GetVersionFichier(), 3) == TypeVersion(infos->GetVersionDonnees(), 3))) return;
  // Once the journal is replayed too: the copies are judged against the
  // rows the whole reading gives back, not those of the last whole save.
  FRetablissementDemande = true;
}

void TNetFichierExterneCP::RetablirFichiersApresLecture() {
  // Reads and clears the request in one step, so a second call does nothing. The request is used
  // up even when the base has no service.
  if (!std::exchange(FRetablissementDemande, false)) return;
  if (const Ptr<IServiceFichierExterne> service = ServiceBase<IServiceFichierExterne>(BaseXiKS())) service->RollBack();
}

// Without infos the service is still called, whereas ApresLecture stops in that case.
void TNetFichierExterneCP::ApresEcriture(Ptr<IResultat>& AErreur) {
  TBaseNetColonnes::ApresEcriture(AErreur);
  IInfosNetBase* infos = InfosNetBase();
  if (infos && EtatPresent(infos->Etats(), EtatNetBaseCopieDeTravail)) return;
  if (const Ptr<IServiceFichierExterne> service = ServiceBase<IServiceFichierExterne>(BaseXiKS()))
    service->SupprimerRollBackInformations();
}

// --- attached documents -------------------------------------------------------------------------

const auto& TNetDocumentJoint::Colonnes() {
  using N = TypeNetDocumentJoint;
  using X = TypeDocumentJoint;
  using enum TypeRegleReference;
  // The record holds Idents where the row holds table numbers, so each reference is looked up in
  // the table named last. If teacher 99 does not exist, the row is kept with NumeroRessource at 0
  // and a conversion error is reported.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DOCUMENTJOINT"), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentProfesseur, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPROFESSEUR", NonNul),
          Cle("FK_DOCUMENTJOINTPROFESSEUR", "TXiRessource")),
      Reference<&N::IdentFichierExterne, &X::NumeroFichierExterne, &TBaseXiKS::XiFichierExterne>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTFICHIEREXTERNE", NonNul),
          Cle("FK_DOCUMENTJOINTFICHIEREXT", "TXiFichierExterne")),
      Copie<&N::PathOriginalSurClient, &X::PathOriginalSurClient>(SqlTexte("PATHORIGINALSURCLIENT", 255)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetDocumentJoint, TypeDocumentJoint, TypeNetDocumentJoint>;

// --- documents of a programme content -------------------------------------------------------------

const auto& TNetRelationDocumentJoint::Colonnes() {
  using N = TypeNetRelationDocumentJoint;
  using X = TypeRelationDocumentJoint;
  using enum TypeRegleReference;
  // The index is unique over the pair, so in SQL a document is linked at most once to a given
  // programme content.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_DOCUMENTJOINT").Index("IX_KAL_REL_DOCUMENTJOINT", "IDENTPROGRAMMECONTENU, IDENTDOCUMENTJOINT"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentProgrammeContenu, &X::NumeroProgrammeContenu, &TBaseXiKS::XiProgrammeContenu>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPROGRAMMECONTENU", NonNul),
          Cle("FK_RELDOCJOINTPROGRCONT", "TXiProgrammeContenu")),
      Reference<&N::IdentDocumentJoint, &X::NumeroDocumentJoint, &TBaseXiKS::XiDocumentJoint>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTDOCUMENTJOINT", NonNul),
          Cle("FK_RELDOCJOINTDOCJOINT", "TXiDocumentJoint")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationDocumentJoint, TypeRelationDocumentJoint, TypeNetRelationDocumentJoint>;

// --- instanciators ------------------------------------------------------------------------

// The descriptor; then, but for a working copy, the table's files
// configuration rebuilt from the base's name.
TNetXi* TInstanciateurFichierExterne::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurFichierExterne, TNetFichierExterne>(ANetBase, ALigne);
  // A working copy leaves the configuration of its source's files alone.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  // The name is read at this moment, so it must be set before the tables are registered. A base of
  // another type, or one without this table, skips the step.
  if (base && base->XiFichierExterne() && !ANetBase->EtatActif(EtatNetBaseCopieDeTravail))
    base->XiFichierExterne()->InitialiserConfiguration(ANetBase->NomFichier());
  return descripteur;
}

// Creates the descriptor only; the files configuration belongs to the external files table.
TNetXi* TInstanciateurDocumentJoint::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurDocumentJoint, TNetDocumentJoint>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationDocumentJoint::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationDocumentJoint, TNetRelationDocumentJoint>(ANetBase, ALigne);
}

// Only the derived class is defined here; its columns and its read and write steps are inherited
// from TNetFichierExterneCP.
KS_CLASSE_DEFINIE(TNetFichierExterne)

}  // namespace ks

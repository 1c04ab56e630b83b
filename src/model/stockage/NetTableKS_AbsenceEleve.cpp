/*
 * Maps absences, roll calls, orals and oral-student links between in-memory records and stored
 * rows. For each of the four tables, a Colonnes function pairs row fields with record fields, with
 * reference rules and, for absences and roll calls, the SQL schema; the explicit instantiations
 * build the table code on these lists. Absences also have three readers for older layouts, which
 * create the initial absence reasons before reading and then fill in on each record what the old
 * layout lacked. Current and older absences alike end in the same grid conversion, which can
 * reject the record through AErreur. The instanciators at the end connect the tables to the code
 * that creates them.
 */
#include "model/stockage/NetTableKS_AbsenceEleve.h"

#include "database/base/BaseXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetAbsenceEleve, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, IdentEleve, Reglee,
               IdentMotifAbsence, IdentLettreTypeEleve, IdentLettreTypeResponsable, IdentLettreTypeMaitreDeStage,
               IdentLettreTypeTuteur, IdentLettreTypeResponsableDeStage, IdentSMSTypeEleve, IdentSMSTypeResponsable,
               CompteurLettresEnvoyees, CompteurSMSEnvoyes, GenreModifiant, IdentModifiant)
KS_TYPE_RECORD_DEFINIE(TypeNetAbsenceEleveAvant12_0_1, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, IdentEleve,
               Reglee, IdentMotifAbsence, IdentLettreTypeEleve, IdentLettreTypeResponsable,
               IdentLettreTypeMaitreDeStage, IdentLettreTypeTuteur, IdentLettreTypeResponsableDeStage,
               IdentSMSTypeEleve, IdentSMSTypeResponsable, CompteurLettresEnvoyees, CompteurSMSEnvoyes)
KS_TYPE_RECORD_DEFINIE(TypeNetAbsenceEleveAvant12_0_0, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, IdentEleve,
               Reglee, IdentMotifAbsence, IdentLettreTypeEleve, IdentLettreTypeResponsable, IdentSMSTypeEleve,
               IdentSMSTypeResponsable, CompteurLettresEnvoyees, CompteurSMSEnvoyes)
KS_TYPE_RECORD_DEFINIE(TypeNetAbsenceEleveAvant10_0_0, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, IdentEleve,
               Reglee, IdentLettreTypeEleve, IdentLettreTypeResponsable, IdentSMSTypeEleve, IdentSMSTypeResponsable,
               CompteurLettresEnvoyees, CompteurSMSEnvoyes)
KS_TYPE_RECORD_DEFINIE(TypeNetAppel, Ident, IdentCours, Semaine)
KS_TYPE_RECORD_DEFINIE(TypeNetOral, Ident, IdentCours, IdentLettreType, DureeOralParEleve, Repartition, EstPublie)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationOralEleve, Ident, IdentOral, IdentEleve, NumeroOrdreOral)

KS_CHAINE_RESSOURCE(NetTableKS_AbsenceEleve, AbsenceHorsGrille, "Absence hors grille")

namespace net_table_absence_eleve {

// The reason of an absence that carries none: by the label its settled flag
// gives, else the default reason, else none.
uint32_t MotifSelonRegleeNAE(TBaseXiKS* ABase, bool AReglee) {
  // A missing base and a base without a reason table both end in 0, so a caller may pass the
  // unchecked result of BaseXiKS().
  TXiMotifAbsence* motifs = ABase ? ABase->XiMotifAbsence() : nullptr;
  if (!motifs) return 0;
  const uint32_t motif = AReglee ? motifs->NumeroMotifJustifie() : motifs->NumeroMotifInjustifie();
  // With AReglee true, a justified reason numbered 7 gives 7; if that number is 0 and the default
  // reason is 4, the result is 4. The result can still be 0 when the default is 0 too, so callers
  // must accept 0 as "no reason".
  return motif != 0 ? motif : motifs->NumeroMotifParDefaut();
}

// Under a grid conversion the weeks stay and both places are converted
// together, or the absence is dropped.
void ConvertirPlacesNAE(TBaseXiKS* ABase, TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur) {
  // Without a base or an active conversion the places are left as they were read and AErreur is
  // not touched.
  if (TGestionConversionGrilleHoraire* conversion = ABase ? ConversionGrille(ABase) : nullptr) {
    // A refusal is reported by replacing whatever AErreur held. The weeks are not handed to the
    // converter, so the outcome depends on the two places alone.
    if (!conversion->ConvertirPlaceDebutEtPlaceFin(ARecord.PlaceDebut, ARecord.PlaceFin))
      AErreur = Nouveau<TErreurAbandonLectureArticle>(NetTableKS_AbsenceEleve_RS_AbsenceHorsGrille());
  }
}

// Recorded before authors were kept: the supervisor's copy, 0 without one;
// then the places.
void TerminerAbsenceAncienneNAE(TBaseXiKS* ABase, TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur) {
  // Two things may be absent here, the base and its user-administration queries; either one leads
  // to author number 0 on the next line.
  const TRequetesAdministreUtilisateur* administres = ABase ? ABase->Requetes().AdministreUtilisateur : nullptr;
  // The kind is set to dmUtilisateur in both cases, so a record without a known author is
  // recognised by its number 0 and not by its kind.
  ARecord.Modifiant = {TypeGenreModifiant::dmUtilisateur, administres ? administres->GetCopieSuperviseur() : 0};
  ConvertirPlacesNAE(ABase, ARecord, AErreur);
}

}  // namespace net_table_absence_eleve

using namespace net_table_absence_eleve;

// Takes the general base type, so the older readers can pass BaseXi() directly; a null base does
// nothing. The readers call it from AvantLecture because the oldest layout looks reasons up while
// finishing each record, and MotifSelonRegleeNAE yields 0 when it finds none.
void CreerMotifsAbsenceInitiauxKS(TBaseXi* ABase) {
  if (ABase) ABase->CreerArticlesInitiaux(&TXiMotifAbsence::Class(), false);
}

// --- absences ------------------------------------------------------------------------------

const auto& TNetAbsenceEleve::Colonnes() {
  using N = TypeNetAbsenceEleve;
  using X = TypeAbsenceEleve;
  using enum TypeRegleReference;
  // Built once, on the first call. A stored SQL name appears twice, in the table's own list and in
  // the entry of its field, and a foreign key likewise in Cles and in its Cle; change both
  // together. The student is the one obligatory reference; the reason, letter types, SMS types and
  // author are optional. The author pair has no SQL name, so the row record has 19 fields against
  // 17 SQL columns. The index starts with the student, then the end week and end place, which
  // suits finding one student's absences from a given moment on.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_ABSENCEETUDIANT")
          .Index("IX_KAL_ABSENCETUDIANT", "IDENTETUDIANT, SEMAINEFIN, PLACEFIN")
          // The reason before the settled flag, the company tutor before the
          // tutor: each column is filled by its name.
          .Colonnes("IDENT, SEMAINEDEBUT, PLACEDEBUT, SEMAINEFIN, PLACEFIN, IDENTETUDIANT, IDENTMOTIFABS, REGLEE, "
                    "IDENTLETTREETUDIANT, IDENTLETTRERESP, IDENTLETTREMDS, IDENTLETTRETUTEUR, IDENTLETTRERESPSTAGE, "
                    "IDENTSMSETUDIANT, IDENTSMSRESP, NBLETTRESENVOYEES, NBSMSENVOYES")
          .Cles("FK_ABSENCEETUDIANTETUDIANT, FK_ABSENCEETUDIANTMOTIFABS, FK_ABSENCEETUDIANTLETTREETUD, "
                "FK_ABSENCEETUDIANTLETTRERESP, FK_ABSENCEETUDIANTLETTREMDS, FK_ABSENCEETUDIANTLETTRETUTEUR, "
                "FK_ABSENCEETUDLETTRERESPSTAGE, FK_ABSENCEETUDIANTSMSETUD, FK_ABSENCEETUDIANTSMSRESP"),
      Vide(),
      Ident<&N::Ident, &X::Ident>(),
      Copie<&N::SemaineDebut, &X::SemaineDebut>(SqlCardinal("SEMAINEDEBUT")),
      Copie<&N::PlaceDebut, &X::PlaceDebut>(SqlEntier("PLACEDEBUT")),
      Copie<&N::SemaineFin, &X::SemaineFin>(SqlCardinal("SEMAINEFIN")),
      Copie<&N::PlaceFin, &X::PlaceFin>(SqlEntier("PLACEFIN")),
      Reference<&N::IdentEleve, &X::NumeroEleve, &TBaseXiKS::XiEleve>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTETUDIANT"),
          Cle("FK_ABSENCEETUDIANTETUDIANT", "TXiEleve")),
      Copie<&N::Reglee, &X::Reglee>(SqlBooleen("REGLEE")),
      Reference<&N::IdentMotifAbsence, &X::NumeroMotifAbsence, &TBaseXiKS::XiMotifAbsence>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTMOTIFABS"),
          Cle("FK_ABSENCEETUDIANTMOTIFABS", "TXiMotifAbsence")),
      Reference<&N::IdentLettreTypeEleve, &X::NumeroLettreTypeEleve, &TBaseXiKS::XiLettreType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLETTREETUDIANT"),
          Cle("FK_ABSENCEETUDIANTLETTREETUD", "TXiLettreType")),
      Reference<&N::IdentLettreTypeResponsable, &X::NumeroLettreTypeResponsable, &TBaseXiKS::XiLettreType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLETTRERESP"),
          Cle("FK_ABSENCEETUDIANTLETTRERESP", "TXiLettreType")),
      // The row keeps the tutor before the company tutor: read in its order.
      Reference<&N::IdentLettreTypeTuteur, &X::NumeroLettreTypeTuteur, &TBaseXiKS::XiLettreType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLETTRETUTEUR"),
          Cle("FK_ABSENCEETUDIANTLETTRETUTEUR", "TXiLettreType")),
      Reference<&N::IdentLettreTypeMaitreDeStage, &X::NumeroLettreTypeMaitreDeStage, &TBaseXiKS::XiLettreType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLETTREMDS"),
          Cle("FK_ABSENCEETUDIANTLETTREMDS", "TXiLettreType")),
      Reference<&N::IdentLettreTypeResponsableDeStage, &X::NumeroLettreTypeResponsableDeStage,
                &TBaseXiKS::XiLettreType>(RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLETTRERESPSTAGE"),
                                          Cle("FK_ABSENCEETUDLETTRERESPSTAGE", "TXiLettreType")),
      Reference<&N::IdentSMSTypeEleve, &X::NumeroSMSTypeEleve, &TBaseXiKS::XiSMSType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSMSETUDIANT"),
          Cle("FK_ABSENCEETUDIANTSMSETUD", "TXiSMSType")),
      Reference<&N::IdentSMSTypeResponsable, &X::NumeroSMSTypeResponsable, &TBaseXiKS::XiSMSType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSMSRESP"),
          Cle("FK_ABSENCEETUDIANTSMSRESP", "TXiSMSType")),
      Copie<&N::CompteurLettresEnvoyees, &X::CompteurLettresEnvoyees>(SqlEntier("NBLETTRESENVOYEES")),
      Copie<&N::CompteurSMSEnvoyes, &X::CompteurSMSEnvoyes>(SqlEntier("NBSMSENVOYES")),
      Modifiant<&N::GenreModifiant, &N::IdentModifiant, &X::Modifiant, &net_table_cours::TableModifiantNTC>(
          RR_Optionnelle, RR_Optionnelle));
  // The list is static, so the returned reference stays valid after the call.
  return colonnes;
}

// In the current layout the reason and the author come from the row itself through Colonnes, so
// the places are all that remains to be adjusted. A refused conversion comes back through AErreur.
void TNetAbsenceEleve::ApresLectureArticle(const TypeNetAbsenceEleve&, TypeAbsenceEleve& ARecord,
                                           Ptr<IResultat>& AErreur) {
  ConvertirPlacesNAE(BaseXiKS(), ARecord, AErreur);
}
// This has to follow the definition of Colonnes: its return type is deduced, so code calling it
// cannot compile before the body has been seen.
template class TNetXiKSColonnes<TNetAbsenceEleve, TypeAbsenceEleve, TypeNetAbsenceEleve>;

void TNetAbsenceEleveAvant12_0_1::AvantLecture(Ptr<IResultat>& AErreur) {
  TBaseNetAncien::AvantLecture(AErreur);
  // Runs after the inherited preparation and before any record is finished. It has no access to
  // AErreur, so it reports nothing there.
  CreerMotifsAbsenceInitiauxKS(BaseXi());
}

// This layout has 17 of the current 19 fields and lacks the two that describe the author. It does
// store the reason, so only the author and the places are completed, and the reason read from the
// row is kept.
void TNetAbsenceEleveAvant12_0_1::ApresLectureArticle(const TypeNetAbsenceEleveAvant12_0_1&,
                                                      const TypeNetAbsenceEleve&, TypeAbsenceEleve& ARecord,
                                                      Ptr<IResultat>& AErreur) {
  TerminerAbsenceAncienneNAE(BaseXiKS(), ARecord, AErreur);
}
template class TNetXiKSAncien<TNetAbsenceEleveAvant12_0_1, TNetAbsenceEleve, TypeNetAbsenceEleveAvant12_0_1>;

void TNetAbsenceEleveAvant12_0_0::AvantLecture(Ptr<IResultat>& AErreur) {
  TBaseNetAncien::AvantLecture(AErreur);
  CreerMotifsAbsenceInitiauxKS(BaseXi());
}

// Besides the author, this layout lacks the letter types for the company tutor, the tutor and the
// internship supervisor. Nothing here gives them a value; the reason is stored and therefore left
// alone.
void TNetAbsenceEleveAvant12_0_0::ApresLectureArticle(const TypeNetAbsenceEleveAvant12_0_0&,
                                                      const TypeNetAbsenceEleve&, TypeAbsenceEleve& ARecord,
                                                      Ptr<IResultat>& AErreur) {
  TerminerAbsenceAncienneNAE(BaseXiKS(), ARecord, AErreur);
}
template class TNetXiKSAncien<TNetAbsenceEleveAvant12_0_0, TNetAbsenceEleve, TypeNetAbsenceEleveAvant12_0_0>;

void TNetAbsenceEleveAvant10_0_0::AvantLecture(Ptr<IResultat>& AErreur) {
  TBaseNetAncien::AvantLecture(AErreur);
  // Matters most for this layout, which stores no reason: ApresLectureArticle picks one from the
  // table for each absence.
  CreerMotifsAbsenceInitiauxKS(BaseXi());
}

// Brings the old places to the signed 32-bit form of the current row. This belongs before
// ApresLectureArticle, whose grid conversion works on the places of the finished record. The error
// parameter is unnamed because this step reports no failure.
void TNetAbsenceEleveAvant10_0_0::Completer(const TypeNetAbsenceEleveAvant10_0_0& AAncien,
                                            TypeNetAbsenceEleve& ACourant, Ptr<IResultat>&) {
  ACourant.PlaceDebut = int32_t(AAncien.PlaceDebut);
  ACourant.PlaceFin = int32_t(AAncien.PlaceFin);
}

void TNetAbsenceEleveAvant10_0_0::ApresLectureArticle(const TypeNetAbsenceEleveAvant10_0_0&,
                                                      const TypeNetAbsenceEleve& ACourant, TypeAbsenceEleve& ARecord,
                                                      Ptr<IResultat>& AErreur) {
  // The old row has no reason field, so the settled flag decides: a settled absence gets the
  // justified reason, an unsettled one the unjustified reason, each with the default as fallback.
  // A result of 0 fits the reason reference, which Colonnes declares optional.
  ARecord.NumeroMotifAbsence = MotifSelonRegleeNAE(BaseXiKS(), bool(ACourant.Reglee));
  // Adds the supervisor's copy as author and converts the places; a refusal here rejects the
  // absence even though its reason has already been chosen.
  TerminerAbsenceAncienneNAE(BaseXiKS(), ARecord, AErreur);
}
template class TNetXiKSAncien<TNetAbsenceEleveAvant10_0_0, TNetAbsenceEleve, TypeNetAbsenceEleveAvant10_0_0>;

// --- roll calls ----------------------------------------------------------------------------

const auto& TNetAppel::Colonnes() {
  using N = TypeNetAppel;
  using X = TypeAppel;
  using enum TypeRegleReference;
  // A roll call needs its course, and its week column is declared non-null, unlike the week
  // columns of absences. The index leads with the week, so it serves searches by week, or by week
  // and course, but not by course alone.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_APPEL").Index("IX_KAL_APPEL", "SEMAINE, IDENTCOURS").Colonnes("IDENT, SEMAINE, IDENTCOURS"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentCours, &X::NumeroCours, &TBaseXiKS::XiCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCOURS"), Cle("FK_APPELCOURS", "TXiCours")),
      Copie<&N::Semaine, &X::Semaine>(SqlCardinal("SEMAINE", NonNul)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetAppel, TypeAppel, TypeNetAppel>;

// --- orals ---------------------------------------------------------------------------------

const auto& TNetOral::Colonnes() {
  using N = TypeNetOral;
  using X = TypeOral;
  using enum TypeRegleReference;
  // Orals have no SQL table, hence entries without column or key names. Course and letter type are
  // both optional, so an oral may stand without either.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentCours, &X::NumeroCours, &TBaseXiKS::XiCours>(RR_Optionnelle, RR_Optionnelle),
      Reference<&N::IdentLettreType, &X::NumeroLettreType, &TBaseXiKS::XiLettreType>(RR_Optionnelle, RR_Optionnelle),
      Copie<&N::DureeOralParEleve, &X::DureeOralParEleve>(), Copie<&N::Repartition, &X::Repartition>(),
      Copie<&N::EstPublie, &X::EstPublie>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetOral, TypeOral, TypeNetOral>;

const auto& TNetRelationOralEleve::Colonnes() {
  using N = TypeNetRelationOralEleve;
  using X = TypeRelationOralEleve;
  using enum TypeRegleReference;
  // Also without SQL. The student is obligatory while the oral is optional, so the two ends of the
  // link follow different rules when a reference is missing. The order number is copied as it
  // stands, with no check here for duplicates or gaps.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentOral, &X::NumeroOral, &TBaseXiKS::XiOral>(RR_Optionnelle, RR_Optionnelle),
      Reference<&N::IdentEleve, &X::NumeroEleve, &TBaseXiKS::XiEleve>(RR_Obligatoire, RR_Obligatoire),
      Copie<&N::NumeroOrdreOral, &X::NumeroOrdreOral>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationOralEleve, TypeRelationOralEleve, TypeNetRelationOralEleve>;

// --- instanciators -------------------------------------------------------------------------

TNetXi* TInstanciateurAbsenceEleve::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurAbsenceEleve, TNetAbsenceEleve>(ANetBase, ALigne);
}

TNetXi* TInstanciateurAppel::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurAppel, TNetAppel>(ANetBase, ALigne);
}

TNetXi* TInstanciateurOral::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurOral, TNetOral>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationOralEleve::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationOralEleve, TNetRelationOralEleve>(ANetBase, ALigne);
}

}  // namespace ks

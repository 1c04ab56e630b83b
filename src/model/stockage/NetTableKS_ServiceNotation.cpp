#include "model/stockage/NetTableKS_ServiceNotation.h"

#include "model/base/BaseXiKS.h"
#include "model/parametres/NotationModele.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetGenreNotation, Ident, Libelle, Abreviation, Couleur)
KS_TYPE_RECORD_DEFINIE(TypeNetServiceNotation, Ident, IdentMatiere, Facultatif, AvecParamParDefaut, OptionsBulletin,
               MoyenneEliminatoireECTS, NombrePointsECTS, MoyenneSeuilECTS)
KS_TYPE_RECORD_DEFINIE(TypeNetServiceNotationAvant12_0_0, Ident, IdentMatiere, GenreService, Facultatif, OptionsBulletin,
               MoyenneEliminatoireECTS)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationServicesNotation, Ident, IdentPere, IdentFils)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationServiceNotationGenreNotation, Ident, IdentServiceNotation, IdentGenreNotation,
               Coefficient, Defaut)
KS_TYPE_RECORD_DEFINIE(TypeNetModuleNotation, Ident, Libelle, IdentRessource, Coefficient, Ordre, NombrePointsECTS,
               MoyenneSeuilECTS)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationRessourceServiceNotation, Ident, IdentServiceNotation, IdentRessource)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationRessourceServiceNotationAvant12_0_0, Ident, IdentServiceNotation, IdentRessource,
               EstCoordinateur)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationServiceNotationModuleNotation, Ident, IdentServiceNotation, IdentModuleNotation,
               IdentServicePere, Ordre)

namespace net_table_service_notation {

// The SQL value of a mark word: a real.
double NoteSQLNTSN(uint16_t AMot) { return ValeurNoteEnReel(int16_t(AMot)); }

}  // namespace net_table_service_notation

using namespace net_table_service_notation;

// --- kinds of assessment -----------------------------------------------------------------

const auto& TNetGenreNotation::Colonnes() {
  using N = TypeNetGenreNotation;
  using X = TypeGenreNotation;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_GENRENOTATION").Index("IX_KAL_GENRENOTATIONLIB", "LIBELLE"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 80, NonNul)),
      Copie<&N::Abreviation, &X::Abreviation>(SqlTexte("ABREVIATION", 30)),
      Copie<&N::Couleur, &X::Couleur>(SqlCouleur("COULEUR")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetGenreNotation, TypeGenreNotation, TypeNetGenreNotation>;

void TGestionnaireArticlesInitiauxGenreNotation::CreerArticlesInitiaux(bool AFlag) {
  // A stream received from a peer (the flag) is taken as it is: kinds made
  // here would exist on this side only, under Idents the peer never gave.
  TXiGenreNotation* table = BaseXiKS() ? BaseXiKS()->XiGenreNotation() : nullptr;
  if (AFlag || !table || table->NombreArticles() != 0) return;
  struct Genre {
    const char* Libelle;
    const char* Abreviation;
    TColor Couleur;  // 0x00BBGGRR
  };
  static const Genre cGenres[] = {{"Contrôle continu", "CC", 0xFF8000},
                                  {"Partiel", "PT", 0x80FF00},
                                  {"Projet", "PJ", 0xFF0080},
                                  {"Stage", "ST", 0x0000FF}};
  for (const Genre& g : cGenres) {
    TypeGenreNotation r;
    table->InitialiserNouvelArticle(r);
    r.Libelle = QString::fromUtf8(g.Libelle);
    r.Abreviation = QString::fromUtf8(g.Abreviation);
    r.Couleur = g.Couleur;
    table->CreerArticle(r);
  }
}

// --- grading services --------------------------------------------------------------------

const auto& TNetServiceNotation::Colonnes() {
  using N = TypeNetServiceNotation;
  using X = TypeServiceNotation;
  using O = TypeOptionsAffichageServicesPourBulletin;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      // GENRESERVICE and IDENTPERE stay empty: the parent lives in the sub-services' table.
      TableSQL("KAL_SERVICENOTATION")
          .Colonnes("IDENT, IDENTMATIERE, GENRESERVICE, FACULTATIF, AVECPARAMPARDEFAUT, IDENTPERE, OPT_SOUSSERVICE, "
                    "OPT_MOYENNESSOUSSERV, OPT_MOYENNEMATIERE, OPT_APPRECIATIONSOUSSERV, OPT_PROFSERV, "
                    "OPT_PROFSOUSSERV, OPT_MATIERESOUSSERV"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentMatiere, &X::NumeroMatiere, &TBaseXiKS::XiMatiere>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMATIERE", NonNul),
          Cle("FK_SERVICENOTATIONMATIERE", "TXiMatiere")),
      ColonneVide(SqlTexte("GENRESERVICE", 15)), Copie<&N::Facultatif, &X::Facultatif>(SqlBooleen("FACULTATIF")),
      Copie<&N::AvecParamParDefaut, &X::AvecParamParDefaut>(SqlBooleen("AVECPARAMPARDEFAUT")),
      ColonneVide(SqlReference("IDENTPERE")),
      SousRecord<&N::OptionsBulletin, &X::OptionsBulletin>(
          Copie<&O::AfficherSousServices, &O::AfficherSousServices>(SqlBooleen("OPT_SOUSSERVICE")),
          Copie<&O::AfficherMoyennesSousServices, &O::AfficherMoyennesSousServices>(SqlBooleen("OPT_MOYENNESSOUSSERV")),
          Copie<&O::AfficherMoyenneMatiere, &O::AfficherMoyenneMatiere>(SqlBooleen("OPT_MOYENNEMATIERE")),
          Copie<&O::AppreciationParSousService, &O::AppreciationParSousService>(
              SqlBooleen("OPT_APPRECIATIONSOUSSERV")),
          Copie<&O::AfficherProfService, &O::AfficherProfService>(SqlBooleen("OPT_PROFSERV")),
          Copie<&O::AfficherProfsSousServices, &O::AfficherProfsSousServices>(SqlBooleen("OPT_PROFSOUSSERV")),
          Copie<&O::AfficherMatieresSousServices, &O::AfficherMatieresSousServices>(
              SqlBooleen("OPT_MATIERESOUSSERV"))),
      Copie<&N::MoyenneEliminatoireECTS, &X::MoyenneEliminatoireECTS>(),
      Copie<&N::NombrePointsECTS, &X::NombrePointsECTS>(), Copie<&N::MoyenneSeuilECTS, &X::MoyenneSeuilECTS>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetServiceNotation, TypeServiceNotation, TypeNetServiceNotation>;

void TNetServiceNotationAvant12_0_0::ApresLectureArticle(const TypeNetServiceNotationAvant12_0_0&,
                                                         const TypeNetServiceNotation&, TypeServiceNotation& ARecord,
                                                         Ptr<IResultat>&) {
  ARecord.AvecParamParDefaut = false;
  ARecord.NombrePointsECTS = 0;
  // Half the base's grading scale, the scale in the whole byte.
  INotationModele* notation = BaseXiKS() ? BaseXiKS()->NotationModele() : nullptr;
  const int32_t bareme = notation ? notation->BaremeNotation() : 0;
  ARecord.MoyenneSeuilECTS = uint16_t(DiviserValeurNote(int32_t(uint16_t(uint32_t(bareme) << 8)), 2));
}
template class TNetXiKSAncien<TNetServiceNotationAvant12_0_0, TNetServiceNotation, TypeNetServiceNotationAvant12_0_0>;

// --- sub-services ------------------------------------------------------------------------

const auto& TNetRelationServiceNotation::Colonnes() {
  using N = TypeNetRelationServicesNotation;
  using X = TypeRelationServicesNotation;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_ServiceNotation"), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentPere, &X::NumeroPere, &TBaseXiKS::XiServiceNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPERE", NonNul),
          Cle("FK_REL_ServiceNotPere", "TXiServiceNotation")),
      Reference<&N::IdentFils, &X::NumeroFils, &TBaseXiKS::XiServiceNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTFILS", NonNul),
          Cle("FK_REL_ServiceNotFils", "TXiServiceNotation")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationServiceNotation, TypeRelationServicesNotation,
                                TypeNetRelationServicesNotation>;

// --- kinds of a service ------------------------------------------------------------------

const auto& TNetRelationServiceNotationGenreNotation::Colonnes() {
  using N = TypeNetRelationServiceNotationGenreNotation;
  using X = TypeRelationServiceNotationGenreNotation;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentServiceNotation, &X::NumeroServiceNotation, &TBaseXiKS::XiServiceNotation>(RR_Obligatoire,
                                                                                                   RR_Obligatoire),
      Reference<&N::IdentGenreNotation, &X::NumeroGenreNotation, &TBaseXiKS::XiGenreNotation>(RR_Obligatoire,
                                                                                             RR_Obligatoire),
      Copie<&N::Coefficient, &X::Coefficient>(), Copie<&N::Defaut, &X::Defaut>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationServiceNotationGenreNotation, TypeRelationServiceNotationGenreNotation,
                                TypeNetRelationServiceNotationGenreNotation>;

void TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->XiServiceNotation() || !base->XiGenreNotation() || !base->XiRelationServiceNotationGenreNotation())
    return;
  // The first kind in Ident order.
  TXiGenreNotation* genres = base->XiGenreNotation();
  uint32_t premier = 0;
  for (uint32_t n : genres->Numeros())
    if (premier == 0 || genres->Lire(n).Ident < genres->Lire(premier).Ident) premier = n;
  if (premier == 0) return;
  TXiRelationServiceNotationGenreNotation* liens = base->XiRelationServiceNotationGenreNotation();
  for (uint32_t service : base->XiServiceNotation()->Numeros()) {
    if (liens->NumeroParServiceEtGenre(service, premier) != 0 || AFlag) continue;
    try {
      TypeRelationServiceNotationGenreNotation r;
      liens->InitialiserNouvelArticle(r);
      r.NumeroServiceNotation = service;
      r.NumeroGenreNotation = premier;
      r.Coefficient = 0x0100;  // 1.00
      r.Defaut = true;
      liens->CreerArticle(r);
    } catch (const Exception&) {
      // This service stays without the link; the next one follows.
    }
  }
}

// --- modules -----------------------------------------------------------------------------

const auto& TNetModuleNotation::Colonnes() {
  using N = TypeNetModuleNotation;
  using X = TypeModuleNotation;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_MODULENOTATION").Index("IX_KAL_MODULENOTATION", "LIBELLE, IDENTRESSOURCE"),
      Ident<&N::Ident, &X::Ident>(), Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 30)),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE"),
          Cle("FK_MODULENOTATIONRESSOURCE", "TXiRessource")),
      Copie<&N::Coefficient, &X::Coefficient>(SqlEntier("COEFFICIENT")),  // the word itself
      Copie<&N::Ordre, &X::Ordre>(SqlCardinal("ORDRE")),
      Copie<&N::NombrePointsECTS, &X::NombrePointsECTS>(SqlEntier("NOMBREPOINTSECTS")),
      Copie<&N::MoyenneSeuilECTS, &X::MoyenneSeuilECTS>(SqlReel("MOYENNESEUILECTS", &NoteSQLNTSN)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetModuleNotation, TypeModuleNotation, TypeNetModuleNotation>;

// --- resources of a service --------------------------------------------------------------

const auto& TNetRelationRessourceServiceNotation::Colonnes() {
  using N = TypeNetRelationRessourceServiceNotation;
  using X = TypeRelationRessourceServiceNotation;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_RESSOURCESERVICENOTATION"), Ident<&N::Ident, &X::Ident>("PK_KAL_REL_RESSOURCESERVICENOT"),
      Reference<&N::IdentServiceNotation, &X::NumeroServiceNotation, &TBaseXiKS::XiServiceNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSERVICENOTATION", NonNul),
          Cle("FK_REL_RESSERVNOTSERVICE", "TXiServiceNotation")),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_RESSERVNOTRESSOURCE", "TXiRessource")),
      ColonneVide(SqlBooleen("ESTCOORDINATEUR")));  // declared, never filled
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationRessourceServiceNotation, TypeRelationRessourceServiceNotation,
                                TypeNetRelationRessourceServiceNotation>;
template class TNetXiKSAncien<TNetRelationRessourceServiceNotationAvant12_0_0, TNetRelationRessourceServiceNotation,
                              TypeNetRelationRessourceServiceNotationAvant12_0_0>;

// --- services of a module ----------------------------------------------------------------

const auto& TNetRelationServiceNotationModuleNotation::Colonnes() {
  using N = TypeNetRelationServiceNotationModuleNotation;
  using X = TypeRelationServiceNotationModuleNotation;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_SERVICENOTATIONMODULENOTATION"), Ident<&N::Ident, &X::Ident>("PK_KAL_REL_SERVICEMODULE"),
      Reference<&N::IdentServiceNotation, &X::NumeroServiceNotation, &TBaseXiKS::XiServiceNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSERVICENOTATION", NonNul),
          Cle("FK_REL_SERVICEMODULESERVICE", "TXiServiceNotation")),
      Reference<&N::IdentModuleNotation, &X::NumeroModuleNotation, &TBaseXiKS::XiModuleNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMODULENOTATION", NonNul),
          Cle("FK_REL_SERVICEMODULEMODULE", "TXiModuleNotation")),
      Reference<&N::IdentServicePere, &X::NumeroServicePere, &TBaseXiKS::XiServiceNotation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSERVICEPERE"),
          Cle("FK_REL_SERVICEMODULESERVPERE", "TXiServiceNotation")),
      Copie<&N::Ordre, &X::Ordre>(SqlCardinal("ORDRE")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationServiceNotationModuleNotation, TypeRelationServiceNotationModuleNotation,
                                TypeNetRelationServiceNotationModuleNotation>;

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateurGenreNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurGenreNotation, TNetGenreNotation>(ANetBase, ALigne);
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiGenreNotation::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxGenreNotation>(base).get());
  return descripteur;
}

TNetXi* TInstanciateurServiceNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurServiceNotation, TNetServiceNotation>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationServiceNotationGenreNotation::Instancier(TNetBase* ANetBase,
                                                                       const TLigneTableKS& ALigne) {
  TNetXi* descripteur =
      InstancierTableKS<TInstanciateurRelationServiceNotationGenreNotation, TNetRelationServiceNotationGenreNotation>(
          ANetBase, ALigne);
  // The table is new to a file below 12.0.0.0: its services get their first kind.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (base && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0, 0})
    base->DeclarerGestionnaireArticlesInitiaux(
        TXiRelationServiceNotationGenreNotation::Class(),
        Nouveau<TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation>(base).get());
  return descripteur;
}

TNetXi* TInstanciateurModuleNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurModuleNotation, TNetModuleNotation>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationRessourceServiceNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationRessourceServiceNotation, TNetRelationRessourceServiceNotation>(
      ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationServiceNotationModuleNotation::Instancier(TNetBase* ANetBase,
                                                                        const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationServiceNotationModuleNotation,
                           TNetRelationServiceNotationModuleNotation>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationServicesNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationServicesNotation, TNetRelationServiceNotation>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxGenreNotation)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation)

}  // namespace ks

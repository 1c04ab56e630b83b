#include "model/stockage/NetTableKS_Matiere.h"

#include <iterator>

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace net_table_matiere {

TXiClientServeur_* MatieresNTM(const TNetXiKS& ADescripteur) {
  return ADescripteur.BaseXiKS() ? ADescripteur.BaseXiKS()->XiMatiere() : nullptr;
}
TXiClientServeur_* RessourcesNTM(const TNetXiKS& ADescripteur) {
  return ADescripteur.BaseXiKS() ? ADescripteur.BaseXiKS()->XiRessource() : nullptr;
}
TXiClientServeur_* CopiesNTM(const TNetXiKS& ADescripteur) {
  return ADescripteur.BaseXiKS() ? ADescripteur.BaseXiKS()->XiCopieUtilisateur() : nullptr;
}

// The SQL text of a resource genre: its name; empty out of range.
QString GenreRessourceNTM(uint8_t AGenre) {
  static const char* const cNoms[] = {"Professeur", "Groupe", "Classe", "TD", "Option", "Salle"};
  return AGenre < std::size(cNoms) ? QString::fromLatin1(cNoms[AGenre]) : QString();
}

}  // namespace net_table_matiere

using namespace net_table_matiere;

// --- subjects ------------------------------------------------------------------------------

bool TNetMatiere::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MATIERE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_MATIERE");
  TStructureChamp* code = ColonneSQLStockee<TStructureChampChaine>(AStructure, "CODEMATIERE", false, 16);
  ColonneSQLStockee<TStructureChampChaine>(AStructure, "IDENTIFIANT", false, 80);
  TStructureChamp* libelle = ColonneSQLStockee<TStructureChampChaine>(AStructure, "LIBELLE", false, 255);
  ColonneSQLStockee<TStructureChampChaine>(AStructure, "NOMCOMPLET", false, 255);
  ColonneSQLStockee<TStructureChampCouleur>(AStructure, "COULEURMATIERE", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "COEFFCCCA", false);
  ColonneSQLStockee<TStructureChampInteger>(AStructure, "MAXHEURESJOUR", false);
  ColonneSQLStockee<TStructureChampInteger>(AStructure, "MAXHEURESHEBDO", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "ESTPUBLIE", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "NONIMPRIMABLE", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "IDENTPROPRIETAIRE", false);
  IndexSQLStockee(AStructure, "IX_KAL_MATIERE", {libelle, code}, true);
  return true;
}

void TNetMatiere::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                         const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_MATIEREPROPRIO", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur");
}

void TNetMatiere::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetMatiere*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("CODEMATIERE")->SetValeur(e.CodeMatiere);
  champ("IDENTIFIANT")->SetValeur(e.Identifiant);
  champ("LIBELLE")->SetValeur(e.Libelle);
  champ("NOMCOMPLET")->SetValeur(e.NomComplet);
  champ("COULEURMATIERE")->SetValeur(int32_t(e.CouleurMatiere));
  champ("COEFFCCCA")->SetValeur(e.CoeffCCCA);
  champ("MAXHEURESJOUR")->SetValeur(e.MaxHeuresJour);
  champ("MAXHEURESHEBDO")->SetValeur(e.MaxHeuresHebdo);
  champ("ESTPUBLIE")->SetValeur(bool(e.EstPublie));
  champ("NONIMPRIMABLE")->SetValeur(bool(e.NonImprimable));
  champ("IDENTPROPRIETAIRE")->SetValeur(e.IdentProprietaire);
}

void TNetMatiere::ConvertirLecture(const TypeNetMatiere& AEnr, TypeMatiere& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.CodeMatiere = AEnr.CodeMatiere;
  ARecord.Identifiant = AEnr.Identifiant;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.NomComplet = AEnr.NomComplet;
  ARecord.CoeffCCCA = AEnr.CoeffCCCA;
  ARecord.MaxHeuresJour = AEnr.MaxHeuresJour;
  ARecord.MaxHeuresHebdo = AEnr.MaxHeuresHebdo;
  ARecord.CouleurMatiere = AEnr.CouleurMatiere;
  ARecord.EstPublie = AEnr.EstPublie;
  ARecord.NonImprimable = AEnr.NonImprimable;
  ARecord.Proprietaire = IdentEnNumero(CopiesNTM(*this), AEnr.IdentProprietaire, TypeRegleReference::RR_Tolerante,
                                       AErreur, TableConvertie());
  // The maxima count places of the grid: in the grid the base is opened with.
  if (const TGestionConversionGrilleHoraire* conversion = ConversionGrille(BaseXiKS())) {
    int32_t jours = 0, demiJours = 0;  // a teacher's only
    conversion->ConvertirMaximaRessource(ARecord.MaxHeuresJour, ARecord.MaxHeuresHebdo, false, jours, demiJours);
  }
}

void TNetMatiere::ConvertirEcriture(const TypeMatiere& ARecord, uint32_t, bool, TypeNetMatiere& AEnr,
                                    Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.CodeMatiere = ARecord.CodeMatiere;
  AEnr.Identifiant = ARecord.Identifiant;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.NomComplet = ARecord.NomComplet;
  AEnr.CouleurMatiere = ARecord.CouleurMatiere;
  AEnr.CoeffCCCA = ARecord.CoeffCCCA;
  AEnr.MaxHeuresJour = ARecord.MaxHeuresJour;
  AEnr.MaxHeuresHebdo = ARecord.MaxHeuresHebdo;
  AEnr.EstPublie = ARecord.EstPublie;
  AEnr.NonImprimable = ARecord.NonImprimable;
  AEnr.IdentProprietaire = NumeroEnIdent(CopiesNTM(*this), ARecord.Proprietaire, TypeRegleReference::RR_Optionnelle,
                                         AErreur, TableConvertie());
}

// --- links between subjects ------------------------------------------------------------------

bool TNetRelationMatieres::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_MATIERES"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_MATIERES");
  TStructureChamp* premiere = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTMATIERE1", true);
  TStructureChamp* seconde = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTMATIERE2", true);
  IndexSQLStockee(AStructure, "IX_KAL_REL_MATIERES", {premiere, seconde}, true);
  return true;
}

void TNetRelationMatieres::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                  const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_REL_MATIERESMATIERE1", "IDENTMATIERE1", "TXiMatiere");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_REL_MATIERESMATIERE2", "IDENTMATIERE2", "TXiMatiere");
}

void TNetRelationMatieres::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationMatieres*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTMATIERE1"))->SetValeur(e.IdentMatiere1);
  AChamps.GetItem(QStringLiteral("IDENTMATIERE2"))->SetValeur(e.IdentMatiere2);
}

void TNetRelationMatieres::ConvertirLecture(const TypeNetRelationMatieres& AEnr, TypeRelationMatieres& ARecord,
                                            Ptr<IResultat>& AErreur) {
  const auto regle = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroMatiere1 = IdentEnNumero(MatieresNTM(*this), AEnr.IdentMatiere1, regle, AErreur, TableConvertie());
  ARecord.NumeroMatiere2 = IdentEnNumero(MatieresNTM(*this), AEnr.IdentMatiere2, regle, AErreur, TableConvertie());
}

void TNetRelationMatieres::ConvertirEcriture(const TypeRelationMatieres& ARecord, uint32_t, bool,
                                             TypeNetRelationMatieres& AEnr, Ptr<IResultat>& AErreur) {
  const auto regle = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentMatiere1 = NumeroEnIdent(MatieresNTM(*this), ARecord.NumeroMatiere1, regle, AErreur, TableConvertie());
  AEnr.IdentMatiere2 = NumeroEnIdent(MatieresNTM(*this), ARecord.NumeroMatiere2, regle, AErreur, TableConvertie());
}

// --- subjects of a resource ------------------------------------------------------------------

bool TNetRelationRessourceMatiere::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_RESSOURCEMATIERE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_RESSMATIERE");
  TStructureChamp* genre = ColonneSQLStockee<TStructureChampChaine>(AStructure, "GENRERESSOURCE", true, 50);
  TStructureChamp* ressource = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTRESSOURCE", true);
  TStructureChamp* matiere = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTMATIERE", true);
  ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTMATIEREPERSO", false);
  IndexSQLStockee(AStructure, "IX_KAL_REL_RESSMATIERE", {genre, ressource, matiere}, true);
  return true;
}

void TNetRelationRessourceMatiere::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                          const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_REL_RESSMATIERERESS", "IDENTRESSOURCE", "TXiRessource");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_REL_RESSMATIEREMATIERE", "IDENTMATIERE", "TXiMatiere");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_REL_RESSMATIEREMATPERS", "IDENTMATIEREPERSO", "TXiMatiere");
}

void TNetRelationRessourceMatiere::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                     const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationRessourceMatiere*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("GENRERESSOURCE"))->SetValeur(GenreRessourceNTM(e.GenreRessource));
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("IDENTMATIERE"))->SetValeur(e.IdentMatiere);
  AChamps.GetItem(QStringLiteral("IDENTMATIEREPERSO"))->SetValeur(e.IdentMatierePerso);
}

void TNetRelationRessourceMatiere::ConvertirLecture(const TypeNetRelationRessourceMatiere& AEnr,
                                                    TypeRelationRessourceMatiere& ARecord, Ptr<IResultat>& AErreur) {
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.GenreRessource = static_cast<TypeGenreRessource>(AEnr.GenreRessource);
  ARecord.NumeroRessource =
      IdentEnNumero(RessourcesNTM(*this), AEnr.IdentRessource, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroMatiere = IdentEnNumero(MatieresNTM(*this), AEnr.IdentMatiere, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroMatierePerso = IdentEnNumero(MatieresNTM(*this), AEnr.IdentMatierePerso,
                                             TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
}

void TNetRelationRessourceMatiere::ConvertirEcriture(const TypeRelationRessourceMatiere& ARecord, uint32_t, bool,
                                                     TypeNetRelationRessourceMatiere& AEnr, Ptr<IResultat>& AErreur) {
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.GenreRessource = uint8_t(ARecord.GenreRessource);
  AEnr.IdentRessource =
      NumeroEnIdent(RessourcesNTM(*this), ARecord.NumeroRessource, obligatoire, AErreur, TableConvertie());
  AEnr.IdentMatiere = NumeroEnIdent(MatieresNTM(*this), ARecord.NumeroMatiere, obligatoire, AErreur, TableConvertie());
  AEnr.IdentMatierePerso = NumeroEnIdent(MatieresNTM(*this), ARecord.NumeroMatierePerso,
                                         TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
}

// --- instanciators ------------------------------------------------------------------------

TNetXi* TInstanciateursMatiere::Matiere(TNetBase* ANetBase) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(28), {}, &FabriqueNetXiKS<TNetMatiere>, &TXiMatiere::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiMatiere::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxMatiere>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursMatiere::RelationMatieres(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(54), {}, &FabriqueNetXiKS<TNetRelationMatieres>,
                           &TXiRelationMatieres::Class());
}

TNetXi* TInstanciateursMatiere::RelationRessourceMatiere(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(106), {}, &FabriqueNetXiKS<TNetRelationRessourceMatiere>,
                           &TXiRelationRessourceMatiere::Class());
}

}  // namespace ks

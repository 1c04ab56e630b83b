#include "model/stockage/NetTableKS_Partition.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace net_table_partition {

// A column of references, not null.
TStructureChamp* ReferenceNTP(TStructureTable& AStructure, const char* ANom) {
  TStructureChamp* champ =
      AStructure.AjouterChamp(std::make_unique<TStructureChampReference>(QString::fromLatin1(ANom)));
  champ->SetNullInterdit(true);
  return champ;
}

TStructureChamp* IdentNTP(TStructureTable& AStructure) {
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  return ident;
}

void CleEtrangereNTP(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures, const char* ANom,
                     const char* AColonne, const char* AClasse) {
  TStructureTable* cible = AStructures.value(QString::fromLatin1(AClasse), nullptr);
  TStructureChamp* champ = AStructure.GetChampDepuisNom(QString::fromLatin1(AColonne));
  TStructureChamp* champCible = cible ? cible->GetChampDepuisNom(QStringLiteral("IDENT")) : nullptr;
  if (!champ || !champCible) return;
  AStructure.AjouterContrainteFK(
      std::make_unique<TStructureContrainteFK>(QString::fromLatin1(ANom), champ, cible, champCible));
}

uint32_t LireNTP(TXiClientServeur_* ATable, uint32_t AIdent, Ptr<IResultat>& AErreur, const TObject* AConvertie) {
  return IdentEnNumero(ATable, AIdent, TypeRegleReference::RR_Obligatoire, AErreur, AConvertie);
}

uint32_t EcrireNTP(TXiClientServeur_* ATable, uint32_t ANumero, Ptr<IResultat>& AErreur, const TObject* AConvertie) {
  return NumeroEnIdent(ATable, ANumero, TypeRegleReference::RR_Obligatoire, AErreur, AConvertie);
}

TXiClientServeur_* RessourcesNTP(const TNetXiKS& ADescripteur) {
  return ADescripteur.BaseXiKS() ? ADescripteur.BaseXiKS()->XiRessource() : nullptr;
}

}  // namespace net_table_partition

using namespace net_table_partition;

// --- partitions ------------------------------------------------------------------------

bool TNetPartition::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PARTITION"));
  TStructureChamp* ident = IdentNTP(AStructure);
  TStructureChamp* nom = AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 30));
  TStructureChamp* classe = ReferenceNTP(AStructure, "IDENTCLASSE");
  AStructure.AjouterChamp(std::make_unique<TStructureChampCouleur>(QStringLiteral("COULEURPARTIES")));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_PARTITION"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_KAL_PARTITION"),
                                                            std::initializer_list<TStructureChamp*>{nom, classe}, true));
  return true;
}

void TNetPartition::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                           const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereNTP(AStructure, AStructures, "FK_PARTITIONRESSOURCE", "IDENTCLASSE", "TXiRessource");
}

void TNetPartition::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetPartition*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("IDENTCLASSE"))->SetValeur(e.IdentClasse);
  AChamps.GetItem(QStringLiteral("COULEURPARTIES"))->SetValeur(int32_t(e.CouleurParties));
}

void TNetPartition::ConvertirLecture(const TypeNetPartition& AEnr, TypePartition& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.NumeroClasse = LireNTP(RessourcesNTP(*this), AEnr.IdentClasse, AErreur, TableConvertie());
  ARecord.CouleurParties = AEnr.CouleurParties;
}

void TNetPartition::ConvertirEcriture(const TypePartition& ARecord, uint32_t, bool, TypeNetPartition& AEnr,
                                      Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.IdentClasse = EcrireNTP(RessourcesNTP(*this), ARecord.NumeroClasse, AErreur, TableConvertie());
  AEnr.CouleurParties = ARecord.CouleurParties;
}

// --- resources of a partition -------------------------------------------------------------

bool TNetRelationRessourcePartition::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_RESSOURCEPARTITION"));
  TStructureChamp* ident = IdentNTP(AStructure);
  TStructureChamp* ressource = ReferenceNTP(AStructure, "IDENTRESSOURCE");
  TStructureChamp* partition = ReferenceNTP(AStructure, "IDENTPARTITION");
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_REL_RESSPARTITION"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(
      QStringLiteral("IX_KAL_REL_RESSPARTITION"), std::initializer_list<TStructureChamp*>{ressource, partition}, true));
  return true;
}

void TNetRelationRessourcePartition::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                            const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereNTP(AStructure, AStructures, "FK_REL_RESSPARTITIONRESS", "IDENTRESSOURCE", "TXiRessource");
  CleEtrangereNTP(AStructure, AStructures, "FK_REL_RESSPARTITIONPART", "IDENTPARTITION", "TXiPartition");
}

void TNetRelationRessourcePartition::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                       const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationRessourcePartition*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("IDENTPARTITION"))->SetValeur(e.IdentPartition);
}

void TNetRelationRessourcePartition::ConvertirLecture(const TypeNetRelationRessourcePartition& AEnr,
                                                      TypeRelationRessourcePartition& ARecord,
                                                      Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroRessource = LireNTP(RessourcesNTP(*this), AEnr.IdentRessource, AErreur, TableConvertie());
  ARecord.NumeroPartition =
      LireNTP(BaseXiKS() ? BaseXiKS()->XiPartition() : nullptr, AEnr.IdentPartition, AErreur, TableConvertie());
}

void TNetRelationRessourcePartition::ConvertirEcriture(const TypeRelationRessourcePartition& ARecord, uint32_t, bool,
                                                       TypeNetRelationRessourcePartition& AEnr,
                                                       Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentRessource = EcrireNTP(RessourcesNTP(*this), ARecord.NumeroRessource, AErreur, TableConvertie());
  AEnr.IdentPartition =
      EcrireNTP(BaseXiKS() ? BaseXiKS()->XiPartition() : nullptr, ARecord.NumeroPartition, AErreur, TableConvertie());
}

// --- links between parts ------------------------------------------------------------------

bool TNetLiensPartie::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_LIENSPARTIE"));
  TStructureChamp* ident = IdentNTP(AStructure);
  TStructureChamp* premiere = ReferenceNTP(AStructure, "IDENTRESSOURCE1");
  TStructureChamp* seconde = ReferenceNTP(AStructure, "IDENTRESSOURCE2");
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_LIENSPARTIE"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(
      QStringLiteral("IX_KAL_LIENSPARTIE"), std::initializer_list<TStructureChamp*>{premiere, seconde}, true));
  return true;
}

void TNetLiensPartie::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                             const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereNTP(AStructure, AStructures, "FK_LIENSPARTIERESSOURCE1", "IDENTRESSOURCE1", "TXiRessource");
  CleEtrangereNTP(AStructure, AStructures, "FK_LIENSPARTIERESSOURCE2", "IDENTRESSOURCE2", "TXiRessource");
}

void TNetLiensPartie::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetLiensPartie*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE1"))->SetValeur(e.IdentRessource1);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE2"))->SetValeur(e.IdentRessource2);
}

void TNetLiensPartie::ConvertirLecture(const TypeNetLiensPartie& AEnr, TypeLiensPartie& ARecord,
                                       Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroRessource1 = LireNTP(RessourcesNTP(*this), AEnr.IdentRessource1, AErreur, TableConvertie());
  ARecord.NumeroRessource2 = LireNTP(RessourcesNTP(*this), AEnr.IdentRessource2, AErreur, TableConvertie());
}

void TNetLiensPartie::ConvertirEcriture(const TypeLiensPartie& ARecord, uint32_t, bool, TypeNetLiensPartie& AEnr,
                                        Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentRessource1 = EcrireNTP(RessourcesNTP(*this), ARecord.NumeroRessource1, AErreur, TableConvertie());
  AEnr.IdentRessource2 = EcrireNTP(RessourcesNTP(*this), ARecord.NumeroRessource2, AErreur, TableConvertie());
}

void TNetLiensPartieAvant10_0_0::ConvertirLecture(const TypeNetLiensPartieAvant10_0_0& AEnr, TypeLiensPartie& ARecord,
                                                  Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroRessource1 = LireNTP(RessourcesNTP(*this), AEnr.IdentRessource1, AErreur, TableConvertie());
  ARecord.NumeroRessource2 = LireNTP(RessourcesNTP(*this), AEnr.IdentRessource2, AErreur, TableConvertie());
}

// --- instanciators -------------------------------------------------------------------------

TNetXi* TInstanciateursPartition::Partition(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(85), {}, &FabriqueNetXiKS<TNetPartition>, &TXiPartition::Class());
}

TNetXi* TInstanciateursPartition::RelationRessourcePartition(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(107), {}, &FabriqueNetXiKS<TNetRelationRessourcePartition>,
                           &TXiRelationRessourcePartition::Class());
}

TNetXi* TInstanciateursPartition::LiensPartie(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(82), {&FabriqueNetXiKS<TNetLiensPartieAvant10_0_0>},
                           &FabriqueNetXiKS<TNetLiensPartie>, &TXiLiensPartie::Class());
}

}  // namespace ks

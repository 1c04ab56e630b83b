#include "model/stockage/NetTableKS_Civilite.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"

namespace ks {

bool TNetCivilite::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_CIVILITE"));
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  TStructureChamp* nom = AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 25));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_CIVILITE"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_KAL_CIVILITE"),
                                                            std::initializer_list<TStructureChamp*>{nom}, true));
  return true;
}

void TNetCivilite::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetCivilite*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
}

void TNetCivilite::ConvertirLecture(const TypeNetCivilite& AEnregistrement, TypeCivilite& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Nom = AEnregistrement.Nom;
}

void TNetCivilite::ConvertirEcriture(const TypeCivilite& ARecord, uint32_t, bool, TypeNetCivilite& AEnregistrement,
                                     Ptr<IResultat>&) {
  AEnregistrement.Ident = ARecord.Ident;
  AEnregistrement.Nom = ARecord.Nom;
}

void TNetCiviliteAvant10_0_2::ConvertirLecture(const TypeNetCiviliteAvant10_0_2& AEnregistrement,
                                               TypeCivilite& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnregistrement.Ident;
  try {
    ARecord.Nom = ChaineCourteEnChaine(AEnregistrement.Nom);
  } catch (const Exception& e) {
    // The row's conversion stops here; the row is still kept.
    const Ptr<IResultat> erreur = Nouveau<TErreur>(e.Message());
    if (!AErreur) AErreur = erreur;
    else AErreur->AjouterResultat(erreur.get());
  }
}

void TGestionnaireArticlesInitiauxCivilite::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0 || !BaseXiKS()) return;
  TXiCivilite* table = BaseXiKS()->XiCivilite();
  const Ptr<IServiceCivilite> service = ServiceCivilite(BaseXiKS());
  if (!table || !service) return;
  for (const char* nom : {"M.", "Mlle", "Mme"}) {
    const QString texte = QString::fromUtf8(nom);
    bool existe = false;
    for (uint32_t numero : table->Numeros()) existe = existe || table->Nom(numero) == texte;
    if (existe) continue;
    uint32_t numero = 0;
    try {
      service->Creer(texte, numero);
    } catch (const Exception&) {
      // A refused creation leaves the next row to be created.
    }
  }
}

TNetXi* TInstanciateurCivilite::Instancier(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(6), {&FabriqueNetXiKS<TNetCiviliteAvant10_0_2>},
                                          &FabriqueNetXiKS<TNetCivilite>, &TXiCivilite::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiCivilite::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxCivilite>(base).get());
  return descripteur;
}

}  // namespace ks

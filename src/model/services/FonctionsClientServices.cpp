#include "model/services/FonctionsClientServices.h"

#include <exception>
#include <utility>

#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_LienParente.h"
#include "model/interfaces/ServiceKS_Lieu.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_ModaliteAdmission.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_Pays.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/interfaces/ServiceKS_Profession.h"
#include "model/interfaces/ServiceKS_Province.h"
#include "model/interfaces/ServiceKS_Site.h"
#include "model/interfaces/ServiceKS_Situation.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {

KS_CHAINE_RESSOURCE(FonctionsClientServices, EchecAppel, "%s : échec de l'appel au service (%s)")

namespace {

// AAppel's answer; on any exception, the trace's line and ADefaut.
template <class R, class F>
R AppelClient(const char* AFonction, R ADefaut, F&& AAppel) {
  QString raison;
  try {
    return AAppel();
  } catch (const Exception& e) {
    raison = e.Message();
  } catch (const std::exception& e) {
    raison = QString::fromUtf8(e.what());
  }
  TTraceSimple::Tracer(QStringLiteral("Services"),
                       Format(FonctionsClientServices_RS_EchecAppel(), QString::fromLatin1(AFonction), raison), 1);
  return ADefaut;
}

// [c]: the created article made current in ATable.
template <class X>
bool RendreCourant(X* ATable, uint32_t ANumero) {
  return ANumero != 0 && ATable->GestionCourant()->Acceder(ANumero);
}

}  // namespace

bool CreerCiviliteClient(TBaseXiKS& ABaseXi, const QString& ANom) {
  return AppelClient("CreerCivilite", false, [&] {
    uint32_t cree = 0;
    ServiceCivilite(ABaseXi)->Creer(ANom, cree);
    return true;
  });
}

bool CreerPaysClient(TBaseXiKS& ABaseXi, const QString& ANom, const QString& ANationalite, const QString& ACode) {
  return AppelClient("CreerPays", false, [&] {
    uint32_t cree = 0;
    ServicePays(ABaseXi)->Creer(ANom, ANationalite, ACode, cree);
    return true;
  });
}

bool CreerProfessionClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerProfession", false, [&] {
    uint32_t cree = 0;
    ServiceProfession(ABaseXi)->Creer(ALibelle, cree);
    return true;
  });
}

bool CreerSituationClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerSituation", false, [&] {
    uint32_t cree = 0;
    ServiceSituation(ABaseXi)->Creer(ALibelle, cree);
    return true;
  });
}

bool CreerLienParenteClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerLienParente", false, [&] {
    uint32_t cree = 0;
    ServiceLienParente(ABaseXi)->Creer(ALibelle, cree);
    return true;
  });
}

bool CreerModaliteAdmissionClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerModaliteAdmission", false, [&] {
    uint32_t cree = 0;
    ServiceModaliteAdmission(ABaseXi)->Creer(ALibelle, cree);
    return true;
  });
}

bool CreerSiteClient(TBaseXiKS& ABaseXi, const QString& ANom, TColor ACouleur) {
  return AppelClient("CreerSite", false, [&] {
    uint32_t cree = 0;
    ServiceSite(ABaseXi)->Creer(ANom, ACouleur, cree);
    return true;
  });
}

bool CreerProvinceClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  return AppelClient("CreerProvince", false, [&] {
    ServiceProvince(ABaseXi)->Creer(ANom, ANumeroCree);
    return true;
  });
}

uint32_t CreerLieuClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerLieu", uint32_t(0), [&] {
    uint32_t cree = 0;
    ServiceLieu(ABaseXi)->Creer(ALibelle, 0, cree);
    return cree;
  });
}

bool CreerPartitionClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t ANumeroClasse) {
  return AppelClient("CreerPartition", false, [&] {
    uint32_t cree = 0;
    ServicePartition(ABaseXi)->Creer(ANom, ANumeroClasse, cree);
    return RendreCourant(ABaseXi.XiPartition(), cree);
  });
}

bool CreerMatiereClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ALibelle, TColor ACouleur) {
  return AppelClient("CreerMatiere", false, [&] {
    uint32_t cree = 0;
    ServiceMatiere(ABaseXi)->Creer(ACode, ALibelle, ACouleur, cree);
    return RendreCourant(ABaseXi.XiMatiere(), cree);
  });
}

bool CreerSousFamilleClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t ANumeroFamille) {
  return AppelClient("CreerSousFamille", false, [&] {
    uint32_t cree = 0;
    ServiceSousFamille(ABaseXi)->Creer(ANom, ANumeroFamille, cree);
    return RendreCourant(ABaseXi.XiSousFamille(), cree);
  });
}

bool CreerPeriodeClient(TBaseXiKS& ABaseXi, const QString& ALibelle, uint32_t ANumeroCalendrier,
                        const TypeDomaine& ADomaine, uint32_t AOrdre, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  return AppelClient("CreerPeriode", false, [&] {
    uint32_t cree = 0;
    ServicePeriode(ABaseXi)->Creer(ALibelle, ANumeroCalendrier, ADomaine, AOrdre, cree);
    ABaseXi.XiPeriode()->ControlerArticleExiste(cree);
    ANumeroCree = cree;
    return true;
  });
}

}  // namespace ks

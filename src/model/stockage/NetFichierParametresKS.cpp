#include "model/stockage/NetFichierParametresKS.h"

#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Stream.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Entete.h"
#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/ImagesJPEG.h"
#include "model/stockage/NetBaseKS.h"
#include "model/stockage/ServicesStockage.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetFichierParametresKS, LogoEtablissementIllisible,
                    "Le logo de l'en-tête de l'établissement n'a pas pu être converti en JPEG")

namespace net_fichier_parametres_ks {

bool AvantNFP(const TypeVersion& AVersion, std::initializer_list<uint8_t> ASeuil) {
  const TypeVersion seuil(ASeuil);
  return TypeVersion(AVersion, int32_t(seuil.Numeros.size())) < seuil;
}

void SauterNFP(IFormatter* F, int32_t ANombre) {
  std::vector<uint8_t> octets(static_cast<std::size_t>(ANombre));
  if (F->LireOctets(octets.data(), ANombre) < 0) throw TCustomFormateur::ErreurLecture();
}

// Every set's image, given back when the read fails.
class TImagesJeuxNFP {
 public:
  explicit TImagesJeuxNFP(TBaseXiKS* ABase) : FBase(ABase) {
    if (!FBase) return;
    for (std::size_t i = 0; i < NombreParametresKS; ++i) {
      auto* jeu = dynamic_cast<TParametresBaseKS*>(FBase->Parametres(TypeParametresKS(i)));
      if (!jeu) continue;
      auto* flux = new TMemoryStream;
      Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
      jeu->SerialiserRollback(f.get(), TFSTout::Class());
      FImages[i] = std::move(f);
    }
  }
  void Restaurer() {
    if (!FBase) return;
    for (std::size_t i = 0; i < NombreParametresKS; ++i) {
      auto* jeu = dynamic_cast<TParametresBaseKS*>(FBase->Parametres(TypeParametresKS(i)));
      if (!jeu || !FImages[i]) continue;
      FImages[i]->GetFlux()->SetPosition(0);
      jeu->DeserialiserRollback(FImages[i].get(), TFSTout::Class());
    }
  }

 private:
  TBaseXiKS* FBase;
  std::array<Detenu<TBinaryFormatter>, NombreParametresKS> FImages;
};

TNetParametresBase* BlocNFP(TNetBaseKS& ABase, TypeParametresKS AParametres) {
  TNetParametresBase* bloc = ABase.NetParametres(AParametres);
  if (!bloc) throw Exception(QStringLiteral("TNetParametresBase"));
  return bloc;
}

void ReinitialiserNFP(TNetBaseKS& ABase, TypeParametresKS AParametres) {
  if (!ABase.BaseXiKS()) return;
  if (auto* jeu = dynamic_cast<TParametresBase*>(ABase.BaseXiKS()->Parametres(AParametres)))
    jeu->InitialiserValeursParDefaut();
}

}  // namespace net_fichier_parametres_ks

using namespace net_fichier_parametres_ks;

// ---------------------------------------------------------------------------

TNetParametresEtablissementEntete::TNetParametresEtablissementEntete(TNetBase* ABase)
    : TNetParametresBaseKS(ABase, nullptr, QStringLiteral("ETAB")) {}

void TNetParametresEtablissementEntete::LireContenu(IFormatter* F) {
  TypeEntete e;
  uint32_t taille = 0;
  F->LireCardinal(taille);
  if (taille > uint32_t(INT32_MAX) || !F->VerifierReste(int64_t(taille))) throw TCustomFormateur::ErreurLecture();
  e.Logo.resize(taille);
  if (taille > 0 && F->LireOctets(e.Logo.data(), int32_t(taille)) < 0) throw TCustomFormateur::ErreurLecture();
  uint8_t b = 0;
  const auto booleen = [&]() {
    F->LireByte(b);
    return Boolean(b != 0);
  };
  e.AfficherLeLogo = booleen();
  F->LireCardinal(e.TailleR);
  F->LireCardinal(e.TailleB);
  e.AfficherLeTexte = booleen();
  e.Proportions = booleen();
  e.AffichageADroite = booleen();
  e.AffichageCadre = booleen();
  uint32_t alignement = 0;
  F->LireCardinal(alignement);
  e.AlignementTexte = TypeAlignementTexte(uint8_t(alignement));
  for (int i = 0; i < cNbLignesLogo; ++i) {
    F->LireString(e.Texte[i]);
    e.AutorisationTexte[i] = booleen();
    QString police;
    F->LireString(police);
    if (i < cNbPolicesLogo) e.Police[i] = police;
    F->LireWord(e.Height[i]);
    F->LireWord(e.Style[i]);
    F->LireInteger(e.Couleur[i]);
  }
  FEntete = std::move(e);
}

void TNetParametresEtablissementEntete::EcrireContenu(IFormatter* F) {
  const TypeEntete& e = FEntete;
  F->EcrireCardinal(uint32_t(e.Logo.size()));
  if (!e.Logo.empty()) F->EcrireOctets(e.Logo.data(), int32_t(e.Logo.size()));
  F->EcrireByte(e.AfficherLeLogo ? 1 : 0);
  F->EcrireCardinal(e.TailleR);
  F->EcrireCardinal(e.TailleB);
  for (bool x : {bool(e.AfficherLeTexte), bool(e.Proportions), bool(e.AffichageADroite), bool(e.AffichageCadre)})
    F->EcrireByte(x ? 1 : 0);
  F->EcrireCardinal(uint32_t(e.AlignementTexte));
  for (int i = 0; i < cNbLignesLogo; ++i) {
    F->EcrireString(e.Texte[i]);
    F->EcrireByte(e.AutorisationTexte[i] ? 1 : 0);
    F->EcrireString(i < cNbPolicesLogo ? e.Police[i] : QString());
    F->EcrireWord(e.Height[i]);
    F->EcrireWord(e.Style[i]);
    F->EcrireInteger(e.Couleur[i]);
  }
}

// ---------------------------------------------------------------------------

TConvertisseurParametreEnteteAvant10::TConvertisseurParametreEnteteAvant10(TBaseXiKS* ABase, const TypeEntete& AEntete)
    : TObjetInterfacable(false), FBase(ABase), FEntete(AEntete) {
  if (FEntete.Logo.empty()) return;
  if (const std::unique_ptr<TJPEGImageConvertie> jpeg = ConvertirOctetsEnJPEG(FEntete.Logo, QStringLiteral(".bmp")))
    FEntete.Logo = jpeg->OctetsDyn();
  else
    FLogoIllisible = true;  // the bytes are kept
}

void TConvertisseurParametreEnteteAvant10::TraiterPostLecture(Ptr<IResultat>& AErreur) {
  TXiEntete* table = FBase ? FBase->XiEntete() : nullptr;
  const uint32_t principal = table ? table->NumeroParOrigineCreation() : 0;
  if (principal == 0) return;
  if (FLogoIllisible) {
    const Ptr<IResultat> erreur = Nouveau<TErreur>(NetFichierParametresKS_RS_LogoEtablissementIllisible());
    if (!AErreur)
      AErreur = erreur;
    else
      AErreur->AjouterResultat(erreur.get());
  }
  TypeEntete e = FEntete;
  const TypeEntete& ligne = table->Lire(principal);
  e.Ident = ligne.Ident;
  e.OrigineCreation = ligne.OrigineCreation;
  e.Libelle = ligne.Libelle;
  if (const Ptr<IServiceEntete> service = GetService<IServiceEntete>(FBase->ListeProxies())) service->ModifierSurModele(principal, e);
}

// ---------------------------------------------------------------------------

TypeInfosQuarnSolvane InfosQuarnSolvane(uint8_t ADistribution) {
  TypeInfosQuarnSolvane infos;
  if (ADistribution > 7) return infos;
  Ptr<IInformationApplication> information;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) infos.Nom = information->NomProduit();
  return infos;
}

// ---------------------------------------------------------------------------

TNetFichierParametresKS::TNetFichierParametresKS(TNetBase* ANetBase, TFabriqueFormateurFichier AFabrique)
    : TFichierNetBase(ANetBase, AFabrique, QStringLiteral(".kal")) {}

void TNetFichierParametresKS::LireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>&) {
  auto* base = dynamic_cast<TNetBaseKS*>(GetNetBase());
  if (base) LireSection(*base, AFormateur);
}

void TNetFichierParametresKS::EcrireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>&) {
  auto* base = dynamic_cast<TNetBaseKS*>(GetNetBase());
  if (base) EcrireSection(*base, AFormateur);
}

void TNetFichierParametresKS::EcrireSection(TNetBaseKS& ABase, IFormatter* F) {
  using P = TypeParametresKS;
  for (P p : {P::pkTemps, P::pkDemiPension, P::pkLibelleHeure, P::pkLibelleSequence, P::pkSite, P::pkStatutProfesseur,
              P::pkConfiguration, P::pkArchivage, P::pkSauvegarde, P::pkSauvegardeMonoposte, P::pkExportICAL,
              P::pkExportVelmara, P::pkExportSQL, P::pkExportTexte, P::pkImportTexte, P::pkImportSQL})
    BlocNFP(ABase, p)->Ecrire(F);
  TNetParametresBase::EcrireCanary(F);
  for (P p : {P::pkModificationTraduction, P::pkIndispoParDefaut, P::pkProprietes, P::pkNotation})
    BlocNFP(ABase, p)->Ecrire(F);
}

void TNetFichierParametresKS::LireSection(TNetBaseKS& ABase, IFormatter* F) {
  using P = TypeParametresKS;
  const TypeVersion v = ABase.GetVersionDonnees();
  Ptr<IInformationApplication> information;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
    const TypeVersion programme = information->Version();
    if (TypeVersion(programme, 3) < TypeVersion(v, 3))
      throw EExceptionAbandonLectureVersionUlterieure(v, nullptr, TypeVersion(v, 2) == TypeVersion(programme, 2),
                                                      InfosQuarnSolvane(uint8_t(PaysDistributionProgramme())).SiteWEB);
  }
  const bool dejaEnLecture = ABase.EtatActif(EtatNetBaseLecture);
  if (!dejaEnLecture) ABase.ActiverEtat(EtatNetBaseLecture);
  TImagesJeuxNFP images(ABase.BaseXiKS());
  try {
    const auto lire = [&](P p) { BlocNFP(ABase, p)->Lire(F); };
    if (AvantNFP(v, {11})) SauterNFP(F, 24);
    lire(P::pkTemps);
    lire(P::pkDemiPension);
    TGestionConversionGrilleHoraire* conversion = ABase.BaseXiKS() ? ConversionGrille(ABase.BaseXiKS()) : nullptr;
    if (conversion) {
      conversion->AffecterDonneesLues();
      conversion->AffecterDonneesChoisies();
      auto* temps = dynamic_cast<TParametresTemps*>(ABase.BaseXiKS()->Parametres(P::pkTemps));
      auto* dp = dynamic_cast<TParametresDemiPension*>(ABase.BaseXiKS()->Parametres(P::pkDemiPension));
      if (temps && dp) dp->ConvertirGrille(temps->GetPlacesParHeure(), conversion->PlacesParHeureAConvertir());
    }
    lire(P::pkLibelleHeure);
    if (!AvantNFP(v, {11, 0, 0}))
      lire(P::pkLibelleSequence);
    else
      ReinitialiserNFP(ABase, P::pkLibelleSequence);
    lire(P::pkSite);
    lire(P::pkStatutProfesseur);
    lire(P::pkConfiguration);
    const auto jeu = [&](P p) { return BlocNFP(ABase, p)->Parametres(); };
    if (AvantNFP(v, {11})) {
      QString abandonne;
      F->LireString(abandonne);
      LireExportVelmaraAvant11(F, jeu(P::pkExportVelmara));
      TNetParametresBase::VerifierCanary(F);
      LireSauvegardeAvant11(F, jeu(P::pkSauvegarde), false);
      TNetParametresBase::VerifierCanary(F);
      LireArchivageAvant11(F, jeu(P::pkArchivage));
      TNetParametresBase::VerifierCanary(F);
      LireExportTexteAvant11(F, jeu(P::pkExportTexte), v);
      LireImportTexteAvant11(F, jeu(P::pkImportTexte), v);
      LireExportICALAvant11(F, jeu(P::pkExportICAL), v);
      LireSauvegardeAvant11(F, jeu(P::pkSauvegardeMonoposte), true);
      LireExportSQLAvant11(F, jeu(P::pkExportSQL), v);
    } else {
      lire(P::pkArchivage);
      lire(P::pkSauvegarde);
      lire(P::pkSauvegardeMonoposte);
      if (!AvantNFP(v, {12}))
        lire(P::pkExportICAL);
      else
        LireExportICALVersion11(F, BlocNFP(ABase, P::pkExportICAL));
      lire(P::pkExportVelmara);
      lire(P::pkExportSQL);
      lire(P::pkExportTexte);
      lire(P::pkImportTexte);
    }
    if (!AvantNFP(v, {11, 0, 1}))
      lire(P::pkImportSQL);
    else
      ReinitialiserNFP(ABase, P::pkImportSQL);
    TNetParametresBase::VerifierCanary(F);
    if (AvantNFP(v, {9, 0, 0})) {
      SauterNFP(F, 20);
      TNetParametresBase::VerifierCanary(F);
    }
    if (AvantNFP(v, {10, 0, 1})) {
      // Created for this read only; the letterhead it holds is not kept.
      Detenu<TNetParametresEtablissementEntete> etab =
          NouveauDetenu<TNetParametresEtablissementEntete>(static_cast<TNetBase*>(&ABase));
      etab->Lire(F);
      if (AvantNFP(v, {10, 0, 0}) && ABase.Convertisseurs() && ABase.BaseXiKS())
        ABase.Convertisseurs()->AjouterConvertisseur(
            QStringLiteral("ConvertionParametreEnteteAvant10_0_0"),
            NouveauDetenu<TConvertisseurParametreEnteteAvant10>(ABase.BaseXiKS(), etab->Entete()));
    }
    if (!AvantNFP(v, {9, 0, 0})) lire(P::pkModificationTraduction);
    if (!AvantNFP(v, {10, 0, 0})) lire(P::pkIndispoParDefaut);
    if (auto* indispo = dynamic_cast<TNetParametresIndispoParDefaut*>(ABase.NetParametres(P::pkIndispoParDefaut)))
      indispo->ConvertirGrille();
    if (!AvantNFP(v, {10, 0, 0})) lire(P::pkProprietes);
    if (!AvantNFP(v, {11, 0, 0})) lire(P::pkNotation);
    if (AvantNFP(v, {11})) SauterNFP(F, 8);
  } catch (...) {
    images.Restaurer();
    if (!dejaEnLecture) ABase.DesactiverEtat(EtatNetBaseLecture);
    throw;
  }
  if (!dejaEnLecture) ABase.DesactiverEtat(EtatNetBaseLecture);
}

KS_CLASSE_DEFINIE(TNetParametresEtablissementEntete)
KS_CLASSE_DEFINIE(TConvertisseurParametreEnteteAvant10)
KS_CLASSE_DEFINIE(TNetFichierParametresKS)

}  // namespace ks

/*
 * Describes two database tables, one for letterheads and one for signatures, and attaches start-up
 * and upgrade work to the first. For each table, one method declares the columns and a second
 * copies a record into them by name, so the two must list the same column names. The instantiators
 * build the table descriptors; the letterhead one also registers a handler that finds or creates
 * the main letterhead and, for older data, a converter that turns stored logos into JPEG. Both of
 * these work on the letterhead table of the base and write through the letterhead service.
 */
#include "model/stockage/NetTableKS_Entete.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Entete.h"
#include "model/stockage/ImagesJPEG.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"

namespace ks {

// The code below reads these texts through generated functions such as
// NetTableKS_Entete_RS_Principal(). The %s in the second one receives the label of the letterhead
// concerned, so it must stay in any rewording.
KS_CHAINE_RESSOURCE(NetTableKS_Entete, Principal, "Principal")
KS_CHAINE_RESSOURCE(NetTableKS_Entete, LogoIllisible, "Le logo de l'en-tête %s n'a pas pu être converti en JPEG")

namespace net_table_entete {

// Gathers several errors in one result. The first error becomes the result itself and later ones
// are attached beneath it: with three failures, the second and third are children of the first. A
// null AErreur therefore means that nothing has failed so far.
void AjouterErreurNTE(Ptr<IResultat>& AErreur, const QString& AMessage) {
  const Ptr<IResultat> erreur = Nouveau<TErreur>(AMessage);
  if (!AErreur)
    AErreur = erreur;
  else
    AErreur->AjouterResultat(erreur.get());
}

}  // namespace net_table_entete

bool TNetEntete::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_ENTETE"));
  // The returned pointer is kept because the primary key at the end refers to this same field
  // object, whose unique_ptr has already been given away.
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("ORIGINECREATION")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("LIBELLE"), 255));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("AFFICHERLELOGO")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("TAILLER")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("TAILLEB")));
  // These names come from a run-time array, so they go through fromLatin1; QStringLiteral accepts
  // only literals.
  for (const char* nom : {"AFFICHERLETEXTE", "PROPORTIONS", "AFFICHAGEADROITE", "AFFICHAGECADRE"})
    AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QString::fromLatin1(nom)));
  for (int i = 1; i <= cNbLignesLogo; ++i) {
    AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("TEXTE_%1").arg(i), 255));
    AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("AUTORISETEXTE_%1").arg(i)));
    if (i == 1) AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("POLICE_1"), 255));
    AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("HEIGHT_%1").arg(i)));
    AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("STYLE_%1").arg(i)));
    AStructure.AjouterChamp(std::make_unique<TStructureChampCouleur>(QStringLiteral("COULEUR_%1").arg(i)));
  }
  AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("ALIGNEMENTTEXTE")));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_ENTETE"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  return true;
}

// AEnregistrement must point to a TypeNetEnteteCP: the cast from void* checks nothing, and another
// record type would be undefined behaviour.
void TNetEntete::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetEnteteCP*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("ORIGINECREATION"))->SetValeur(int32_t(e.OrigineCreation));
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("AFFICHERLELOGO"))->SetValeur(bool(e.AfficherLeLogo));
  AChamps.GetItem(QStringLiteral("TAILLER"))->SetValeur(e.TailleR);
  AChamps.GetItem(QStringLiteral("TAILLEB"))->SetValeur(e.TailleB);
  AChamps.GetItem(QStringLiteral("AFFICHERLETEXTE"))->SetValeur(bool(e.AfficherLeTexte));
  AChamps.GetItem(QStringLiteral("PROPORTIONS"))->SetValeur(bool(e.Proportions));
  AChamps.GetItem(QStringLiteral("AFFICHAGEADROITE"))->SetValeur(bool(e.AffichageADroite));
  AChamps.GetItem(QStringLiteral("AFFICHAGECADRE"))->SetValeur(bool(e.AffichageCadre));
  // Columns count from 1 but the arrays from 0, so TEXTE_1 takes Texte[0]. The font is limited to
  // i == 1 to match the declared structure.
  for (int i = 1; i <= cNbLignesLogo; ++i) {
    AChamps.GetItem(QStringLiteral("TEXTE_%1").arg(i))->SetValeur(e.Texte[i - 1]);
    AChamps.GetItem(QStringLiteral("AUTORISETEXTE_%1").arg(i))->SetValeur(bool(e.AutorisationTexte[i - 1]));
    if (i == 1) AChamps.GetItem(QStringLiteral("POLICE_1"))->SetValeur(e.Police[0]);
    AChamps.GetItem(QStringLiteral("HEIGHT_%1").arg(i))->SetValeur(int32_t(e.Height[i - 1]));
    AChamps.GetItem(QStringLiteral("STYLE_%1").arg(i))->SetValeur(int32_t(e.Style[i - 1]));
    AChamps.GetItem(QStringLiteral("COULEUR_%1").arg(i))->SetValeur(e.Couleur[i - 1]);
  }
  AChamps.GetItem(QStringLiteral("ALIGNEMENTTEXTE"))->SetValeur(int32_t(e.AlignementTexte));
}

bool TNetSignature::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_SIGNATURE"));
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("ORIGINECREATION")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("LIBELLE"), 255));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_SIGNATURE"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  return true;
}

// The same unchecked cast applies here, this time to a TypeNetSignatureCP.
void TNetSignature::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetSignatureCP*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("ORIGINECREATION"))->SetValeur(int32_t(e.OrigineCreation));
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
}

// Looks up the main letterhead by its creation origin and creates it if absent. A number of 0
// means there is none. With ALecture set nothing is created, but the number found, even 0, is
// still recorded in the table.
void TGestionnaireArticlesInitiauxEntete::CreerArticlesInitiaux(bool ALecture) {
  TBaseXiKS* base = BaseXiKS();
  TXiEntete* table = base ? base->XiEntete() : nullptr;
  if (!table) return;
  uint32_t numero = table->NumeroParOrigineCreation();
  if (numero == 0 && !ALecture) {
    TypeEntete e;
    table->InitialiserNouvelArticle(&e);
    e.OrigineCreation = TypeOrigineCreationEntete::OCE_Pre_Principal;
    e.Libelle = NetTableKS_Entete_RS_Principal();
    try {
      // The service supplies the new number through its second argument. Without a service, numero
      // simply stays 0.
      if (const Ptr<IServiceEntete> service = GetService<IServiceEntete>(base->ListeProxies())) service->CreerSurModele(e, numero);
    } catch (const Exception&) {
      // No main letterhead this time; the next run tries again.
      numero = 0;
    }
  }
  table->SetNumeroEntetePrincipal(numero);
}

// Converts the logos one letterhead at a time. A failure is added to AErreur and the loop moves
// on, so one bad logo does not block the others.
void TConvertisseurEnteteAvant11::TraiterPostLecture(Ptr<IResultat>& AErreur) {
  TXiEntete* table = FBase ? FBase->XiEntete() : nullptr;
  if (!table) return;
  const Ptr<IServiceEntete> service = GetService<IServiceEntete>(FBase->ListeProxies());
  // The numbers are copied first, so the loop does not walk the table's own list while letterheads
  // are being modified. Sorting makes the processing order, and so the order of errors, ascending.
  std::vector<uint32_t> numeros;
  for (uint32_t numero : table->Numeros()) numeros.push_back(numero);
  std::sort(numeros.begin(), numeros.end());
  for (uint32_t numero : numeros) {
    TypeEntete e = table->Lire(numero);
    if (e.Logo.empty()) continue;
    // The bytes are submitted with a .bmp extension, and a null result means they could not be
    // converted.
    const std::unique_ptr<TJPEGImageConvertie> jpeg = ConvertirOctetsEnJPEG(e.Logo, QStringLiteral(".bmp"));
    if (!jpeg) {
      // The logo keeps its bytes: nothing of it is lost.
      net_table_entete::AjouterErreurNTE(AErreur, Format(NetTableKS_Entete_RS_LogoIllisible(), e.Libelle));
      continue;
    }
    e.Logo = jpeg->OctetsDyn();
    try {
      // Until this call only the local e holds the JPEG bytes. The try sits inside the loop so
      // that a refused update affects this letterhead alone.
      if (service) service->ModifierSurModele(numero, e);
    } catch (const Exception& x) {
      net_table_entete::AjouterErreurNTE(AErreur, x.Message());
    }
  }
}

TNetXi* TInstanciateurEntete::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurEntete, TNetEntete>(ANetBase, ALigne);
  // The descriptor is returned in every case; a base of another kind only skips the registrations
  // below.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiEntete::Class(), Nouveau<TGestionnaireArticlesInitiauxEntete>(base).get());
  if (ANetBase->Convertisseurs() && ANetBase->GetVersionDonnees() < TypeVersion{11, 0, 0, 0})
    ANetBase->Convertisseurs()->AjouterConvertisseur(QStringLiteral("ConversionEnteteAvant11_0_0"),
                                                     NouveauDetenu<TConvertisseurEnteteAvant11>(base));
  return descripteur;
}

// Signatures need only their descriptor: no initial article and no converter is registered for
// them here.
TNetXi* TInstanciateurSignature::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurSignature, TNetSignature>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TNetEnteteCP)
KS_CLASSE_DEFINIE(TNetEntete)
KS_CLASSE_DEFINIE(TNetSignatureCP)
KS_CLASSE_DEFINIE(TNetSignature)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxEntete)
KS_CLASSE_DEFINIE(TConvertisseurEnteteAvant11)

}  // namespace ks

// Draws a shared mesh with a material at its object's pose.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/tintable.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshRenderer : public Component, public Tintable {
 public:
  MeshRenderer() = default;
  // A static renderer is merged with the other static ones of its shading nearby into one draw
  // (static_batcher.h); it is read where it stands when the scene is first drawn, so it must not
  // move afterwards. Any change to a static renderer (its tint, mesh, activity) merges them all
  // again: keep what changes often, such as rings that are collected, dynamic.
  MeshRenderer(SharedMesh mesh, Material material, bool isStatic = false);

  const SharedMesh& mesh() const { return mesh_; }
  void setMesh(SharedMesh mesh);
  const Material& material() const { return material_; }
  void setMaterial(const Material& material);
  bool isStatic() const { return static_; }
  void setStatic(bool isStatic);

  // Base colour and opacity.
  Vector4 tint() const override { return {material_.baseColor, material_.alpha}; }
  void setTint(Vector4 rgba) override;

  // Bounds in world space: the mesh's box centre and the sphere that holds it.
  Vector3 worldCenter() const;
  float worldRadius() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void changed();

  SharedMesh mesh_;
  Material material_;
  bool static_ = false;
  bool registered_ = false;
};

}  // namespace platform

#pragma once
// The base of the grid's test suites that work with values of the built-in types: their factories are
// registered for the whole suite, and a value of a type is made as the grid makes one.
#include <gtest/gtest.h>

#include <memory>

#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"

class BuiltInValuesSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gx::FactoryRegistry::RegisterBuiltIns(); }
    static void TearDownTestSuite() { gx::FactoryRegistry::ReleaseBuiltIns(); }
    static std::unique_ptr<TGXPropertyValue> Make(int type, void* data = nullptr)
    {
        return std::unique_ptr<TGXPropertyValue>(gx::FactoryRegistry::Create(1, type, data));
    }
};
